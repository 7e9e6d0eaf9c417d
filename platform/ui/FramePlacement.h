#pragma once
// Where the main window stands: kept in a section of the profile of our own when the window
// closes ("|Window"/"WindowPlacement" = "x y width height maximized", in the toolkit's
// device-independent pixels), and fitted to the screen it opens on, so a window saved on a big
// screen, or at another scale factor, never opens larger than the screen it opens on.

#include <optional>
#include <string>
#include <string_view>

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct FramePlacement {
    FrameRect normal; // the size and place when not maximised
    bool maximized = false;
    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};

// A section of our own whose name holds "|", which no title's name can, so no title shares it.
inline constexpr const char* kPlacementSection = "|Window";
// Where earlier versions kept it (the framework's "Settings", a name a title could have): read
// when the new section has none.
inline constexpr const char* kPlacementSectionBefore = "Settings";
inline constexpr const char* kPlacementKey = "WindowPlacement";
// The size of a first start, before any placement was kept.
inline constexpr int kDefaultFrameWidth = 800;
inline constexpr int kDefaultFrameHeight = 640;

// nullopt for anything but five whole numbers with a positive width and height.
std::optional<FramePlacement> ParseFramePlacement(std::string_view text);
std::string FormatFramePlacement(const FramePlacement& placement);

// The rectangle made no larger than the area and moved, as little as it takes, inside it.
FrameRect FitFrameToArea(const FrameRect& wanted, const FrameRect& area);
