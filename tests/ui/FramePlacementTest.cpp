// The kept placement of the main window: its stored form, and how it is fitted to the screen
// the window opens on.
#include "platform/ui/FramePlacement.h"

#include <gtest/gtest.h>

namespace {

// A stored text and what it must parse to; nullopt marks a text that has to be refused as a whole.
struct ParseCase {
    const char* text;
    std::optional<FramePlacement> placement;
};

class ParsePlacement : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePlacement, ReadsFiveWholeNumbersOrNothing) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseFramePlacement(c.text), c.placement) << c.text;
    // An accepted text must also be reproduced character for character, which ties the writer and
    // the reader to one form.
    if (c.placement) {
        EXPECT_EQ(FormatFramePlacement(*c.placement), c.text) << "written as it is read";
    }
}

// The numbers are left, top, width, height and a flag of 0 or 1. A negative left is valid, as on a
// screen left of the main one, but a width or height must be above zero. A count other than five,
// other separators, stray letters and a number too large for 32 bits are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePlacement,
    ::testing::Values(
        ParseCase{"10 20 800 640 0", FramePlacement{{10, 20, 800, 640}, false}},
        ParseCase{"-1280 0 640 480 1", FramePlacement{{-1280, 0, 640, 480}, true}},
        ParseCase{"", std::nullopt}, ParseCase{"10 20 800 640", std::nullopt},
        ParseCase{"10 20 800 640 0 7", std::nullopt}, ParseCase{"10 20 0 640 0", std::nullopt},
        ParseCase{"10 20 800 -5 0", std::nullopt}, ParseCase{"10 20 800 640 2", std::nullopt},
        ParseCase{"10 20 80x 640 0", std::nullopt}, ParseCase{"10,20,800,640,0", std::nullopt},
        ParseCase{"10 20 99999999999 640 0", std::nullopt}));

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct FitCase {
    const char* name;
    FrameRect wanted;
    FrameRect area;
    FrameRect fitted;
};

class FitPlacement : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPlacement, NeverLargerThanTheScreenAndOnIt) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitFrameToArea(c.wanted, c.area), c.fitted);
}

// The size is cut to the area first, then the position is moved as little as needed. Off the right
// and bottom, 1280 - 400 = 880 and 1024 - 300 = 724. With the panel, the top moves from 10 to 32,
// while 1300 + 800 = 2100 stays within the right edge at 2304. An empty area leaves the wish
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitPlacement,
    ::testing::Values(
        FitCase{"FitsAsItIs", {100, 50, 800, 640}, {0, 0, 1920, 1080}, {100, 50, 800, 640}},
        // 1280 x 1024 at scale 2 is 640 x 512 device-independent pixels.
        FitCase{"FirstStartAtScaleTwo", {0, 0, 800, 640}, {0, 0, 640, 512}, {0, 0, 640, 512}},
        FitCase{
            "SavedOnABiggerScreen", {900, 700, 1600, 1200}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        FitCase{"OffTheRightAndBottom",
                {1200, 1000, 400, 300},
                {0, 0, 1280, 1024},
                {880, 724, 400, 300}},
        FitCase{"OffTheLeftAndTop", {-300, -50, 400, 300}, {0, 0, 1280, 1024}, {0, 0, 400, 300}},
        FitCase{"SecondScreenWithAPanel",
                {1300, 10, 800, 600},
                {1280, 32, 1024, 736},
                {1300, 32, 800, 600}},
        FitCase{"NoScreenKnown", {10, 20, 800, 640}, {0, 0, 0, 0}, {10, 20, 800, 640}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
