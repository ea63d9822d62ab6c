// The simulated device's screen as `--screen WxH` gives it: which sizes are taken, the density
// and safe area they imply, and the window that shows them.
#include <gtest/gtest.h>

#include <string>

#include "app/DeviceOptions.h"

namespace {

using App::DeviceScreen;

TEST(DeviceScreenTest, SizesArePortraitOrSquareWithinBounds) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"1080x1920", true, 1080, 1920},
        {"1080x2400", true, 1080, 2400},
        {"720X1280", true, 720, 1280},
        {"1536x2048", true, 1536, 2048},
        {"240x240", true, 240, 240},
        {"8192x8192", true, 8192, 8192},
        {"1920x1080", false, 0, 0},  // landscape
        {"239x1920", false, 0, 0},
        {"1080x8193", false, 0, 0},
        {"0x0", false, 0, 0},
        {"-1080x1920", false, 0, 0},
        {"+1080x1920", false, 0, 0},
        {"1080x", false, 0, 0},
        {"x1920", false, 0, 0},
        {"1080", false, 0, 0},
        {"1080x1920x2", false, 0, 0},
        {" 1080x1920", false, 0, 0},
        {"1080 x 1920", false, 0, 0},
        {"1080x1920px", false, 0, 0},
        {"99999999999x1920", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DeviceScreen s;
        EXPECT_EQ(DeviceScreen::Parse(c.text, s), c.ok);
        if (c.ok) {
            EXPECT_EQ(s.width, c.w);
            EXPECT_EQ(s.height, c.h);
        } else {  // a refused value leaves the screen as it was
            EXPECT_EQ(s.width, 1080);
            EXPECT_EQ(s.height, 1920);
        }
    }
}

TEST(DeviceScreenTest, DensityCutoutAndWindowFollowTheShape) {
    struct Case {
        int w, h;
        float dpi, top;
        int windowW, windowH;
    };
    const Case cases[] = {
        {1080, 1920, 440, 0, 540, 960},                                              // the reference phone: no cutout
        {720, 1280, 293.333f, 0, 540, 960},                                          // 9:16 exactly is not taller
        {1080, 2400, 440, 132, 432, 960},                                            // 48 dp at 2.75 pixels a dp
        {1440, 3120, 586.667f, 176, 443, 960}, {1536, 2048, 469.333f, 0, 720, 960},  // wider: scaled by the height
        {1200, 1200, 275, 0, 960, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const DeviceScreen s{c.w, c.h};
        EXPECT_NEAR(s.Dpi(), c.dpi, 1e-3f);
        EXPECT_EQ(s.SafeTopInset(), c.top);
        int ww = 0, wh = 0;
        s.WindowSize(0, ww, wh);
        EXPECT_EQ(ww, c.windowW);
        EXPECT_EQ(wh, c.windowH);
    }
    // A small display: the window keeps the shape at the height it has room for.
    int ww = 0, wh = 0;
    DeviceScreen{1080, 2400}.WindowSize(720, ww, wh);
    EXPECT_EQ(wh, 720);
    EXPECT_EQ(ww, 324);
}

}  // namespace
