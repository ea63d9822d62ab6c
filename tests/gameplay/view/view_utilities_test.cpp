/*
 * Checks how a camera is fitted to screens of different shapes, and two small helpers for sprite
 * alpha and polar coordinates. The camera tests set the global screen size first and then build a
 * camera through the shared Fit helper, because the fitting happens while the object is activated
 * and reads the size at that moment.
 */
#include <cmath>

#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "gameplay/view/PolarPoint2D.h"
#include "gameplay/view/SpriteRendererHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

class ViewUtilitiesTest : public EngineTesting::EngineTest {
protected:
    // The object stays inactive until both flags and the starting size are set, so activation
    // already sees the final settings. Callers read the fitted camera right after this returns,
    // without running a frame.
    CameraResolutionAdaptDevices* Fit(bool width, bool height) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->SetActive(false);
        go->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
        auto* fit = go->AddComponent<CameraResolutionAdaptDevices>();
        fit->fixedWidth = width;
        fit->fixedHeight = height;
        go->SetActive(true);
        return fit;
    }
};

TEST_F(ViewUtilitiesTest, FixedWidthKeepsTenPointEightUnitsAcrossEveryScreen) {
    struct Case {
        int w, h;
        float size;
    };
    // Half of 10.8 units times height over width gives the expected size: 5.4 x 2400 / 1080 = 12.0
    // and 5.4 x 3120 / 1440 = 11.7.
    const Case cases[] = {{1080, 1920, 9.6f}, {720, 1280, 9.6f}, {1080, 2400, 12.0f}, {1440, 3120, 11.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Engine::Screen::Configure(c.w, c.h, Engine::Screen::dpi());
        CameraResolutionAdaptDevices* fit = Fit(true, false);
        EXPECT_NEAR(fit->cam->orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(fit->WidthScreen(), 10.8f, 1e-4f);
        // The frame lets the destruction take effect, so the next case does not start with two
        // objects tagged as main camera.
        Engine::Object::Destroy(fit->gameObject());
        Frames(1);
    }
}

TEST_F(ViewUtilitiesTest, BothFlagsFitByHeightAndSayWhy) {
    Engine::Screen::Configure(1080, 2400, Engine::Screen::dpi());
    CameraResolutionAdaptDevices* fit = Fit(true, true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "The screen is only fixed by 1 dimension, hight will be taken by default"));
    EXPECT_FALSE(fit->fixedWidth);
    // Fitting by height leaves the authored 9.6 alone, although fitting this screen by width would
    // give 12.0.
    EXPECT_EQ(fit->cam->orthographicSize, 9.6f);
    EXPECT_FLOAT_EQ(fit->HightScreen(), 19.2f);
    // Half the screen height, 1200 pixels, covers 9.6 units, which makes 125 pixels per unit.
    EXPECT_FLOAT_EQ(fit->PixelPerUnitWorld(), 1200.0f / 9.6f);
    fit->SetLeftView(0.0f);
    EXPECT_FLOAT_EQ(fit->LeftView(), 0.0f);
}

TEST_F(ViewUtilitiesTest, SpriteAlphaIsClampedAndPolarPointsConvert) {
    Engine::GameObject* go = Engine::GameObject::Create("Sprite");
    go->AddComponent<Engine::SpriteRenderer>();
    auto* helper = go->AddComponent<SpriteRendererHelper>();
    helper->SetAlpha(1.5f);
    EXPECT_EQ(helper->_spriteRenderer->color.a, 1.0f);
    helper->SetAlpha(-1.0f);
    EXPECT_EQ(helper->_spriteRenderer->color.a, 0.0f);
    // The point (0, 2) lies straight up, so its angle is a quarter turn from the x axis, in
    // radians.
    const PolarPoint2D p = PolarPoint2D::Descartes2Polar({0, 2, 0});
    EXPECT_FLOAT_EQ(p.radius, 2.0f);
    EXPECT_FLOAT_EQ(p.angle, static_cast<float>(M_PI / 2));
}

}  // namespace
