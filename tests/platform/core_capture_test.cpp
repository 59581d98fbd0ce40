// The frame list of VANTRO_CAPTURE_FRAMES: numbers and ranges, and bad items skipped.
#include "platform/core/capture.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreCaptureTest, FrameListTakesNumbersAndRangesAndSkipsBadItems)
{
    // Each case gives the text, the ranges ParseFrameList should return and how many messages it
    // should append. A bad item adds one message and is dropped, while its neighbours still parse:
    // "x,3" gives just {3,3}.
    struct Case {
        const char* text;
        plat::FrameList list;
        size_t errors;
    };
    const Case cases[] = {
        {"4067", {{4067, 4067}}, 0},
        {"4067,4080-4090", {{4067, 4067}, {4080, 4090}}, 0},
        {" 7 , 9 - 12 ", {{7, 7}, {9, 12}}, 0},
        {"5-5", {{5, 5}}, 0},
        {"", {}, 0},
        {"0", {}, 1},
        {"12-3", {}, 1},
        {"x,3", {{3, 3}}, 1},
        {"3-", {}, 1},
        {"-3", {}, 1},
        {"1,,2", {{1, 1}, {2, 2}}, 1},
        {"2-4-6", {}, 1},
        {"99999999999", {}, 1},
    };
    for (const Case& c : cases) {
        // A fresh vector per case, so the count checked belongs to that text alone.
        std::vector<std::string> errors;
        EXPECT_EQ(plat::ParseFrameList(c.text, errors), c.list) << c.text;
        EXPECT_EQ(errors.size(), c.errors) << c.text;
    }
}

TEST(CoreCaptureTest, AFrameIsInTheListWhenAnyRangeHoldsIt)
{
    // Ranges are inclusive at both ends: 10 and 20 are in the list, while 9 and 21 are not.
    const plat::FrameList list = {{2, 2}, {10, 20}};
    for (uint32_t n : {2u, 10u, 15u, 20u})
        EXPECT_TRUE(plat::InFrameList(list, n)) << n;
    for (uint32_t n : {1u, 3u, 9u, 21u})
        EXPECT_FALSE(plat::InFrameList(list, n)) << n;
}

} // namespace
