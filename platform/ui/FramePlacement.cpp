/*
 * Turns a window placement into a line of five numbers and back, and fits a rectangle into an
 * area. Parsing accepts what FormatFramePlacement writes and gives up on the whole text at the
 * first thing that does not belong.
 */
#include "platform/ui/FramePlacement.h"

#include <algorithm>
#include <charconv>
#include <vector>

std::optional<FramePlacement> ParseFramePlacement(std::string_view text) {
    std::vector<long> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i == text.size())
            break;
        long value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + i, text.data() + text.size(), value);
        // A number must end at a space or at the end of the text, so "800x640" is refused instead
        // of being read as 800.
        if (error != std::errc() || (end != text.data() + text.size() && *end != ' '))
            return std::nullopt;
        // Coordinates beyond any screen are not a placement anybody closed a window with.
        if (value < -100000 || value > 100000)
            return std::nullopt;
        numbers.push_back(value);
        i = static_cast<std::size_t>(end - text.data());
    }
    if (numbers.size() != 5 || numbers[2] <= 0 || numbers[3] <= 0 ||
        (numbers[4] != 0 && numbers[4] != 1))
        return std::nullopt;
    FramePlacement p;
    p.normal = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                static_cast<int>(numbers[2]), static_cast<int>(numbers[3])};
    p.maximized = numbers[4] == 1;
    return p;
}

std::string FormatFramePlacement(const FramePlacement& p) {
    return std::to_string(p.normal.x) + " " + std::to_string(p.normal.y) + " " +
           std::to_string(p.normal.width) + " " + std::to_string(p.normal.height) + " " +
           (p.maximized ? "1" : "0");
}

FrameRect FitFrameToArea(const FrameRect& wanted, const FrameRect& area) {
    // An empty area means that no screen is known, so there is nothing to fit to.
    if (area.width <= 0 || area.height <= 0)
        return wanted;
    FrameRect r = wanted;
    // The size comes first, because the position limits depend on it: in an area 1920 wide
    // starting at 0, a width of 800 at x 1500 moves to 1120.
    r.width = std::clamp(r.width, 1, area.width);
    r.height = std::clamp(r.height, 1, area.height);
    r.x = std::clamp(r.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(r.y, area.y, area.y + area.height - r.height);
    return r;
}
