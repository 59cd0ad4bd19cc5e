/*
 * Checks, over a table of displays, the size and place given to a window that must fit the usable
 * area. Sizes only shrink, with the proportions kept, and the result is centred in the room left
 * by the frame.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/WindowFit.h"

namespace deepvein::engine {
namespace {

TEST(WindowFitTest, TheWindowOpensInsideTheUsableAreaKeepingItsShape) {
    struct Case {
        const char* display;
        int width;
        int height;
        WindowBox usable;
        WindowFrame frame;
        WindowBox expected;
    };
    // With the title bar, 736 - 28 - 1 leaves a height of 707, and 540 * 707 / 960 gives a width
    // of 397, fractions dropped. The top is 32 + 28 = 60: the expected box is the window without
    // its frame.
    const Case cases[] = {
        {"full HD: as asked, centred", 540, 960, {0, 0, 1920, 1080}, {}, {690, 60, 540, 960}},
        {"1366x768: shrunk to its height", 540, 960, {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"a panel on top and a title bar",
         540,
         960,
         {0, 32, 1366, 736},
         {28, 1, 1, 1},
         {484, 60, 397, 707}},
        {"a second display to the right", 540, 960, {1920, 0, 1280, 720}, {}, {2357, 0, 405, 720}},
        {"a wide size the player chose", 1400, 700, {0, 0, 1366, 768}, {}, {0, 42, 1366, 683}},
        {"a narrow display", 540, 960, {0, 0, 400, 1000}, {}, {0, 144, 400, 711}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindow(c.width, c.height, c.usable, c.frame), c.expected) << c.display;
    }
}

}  // namespace
}  // namespace deepvein::engine
