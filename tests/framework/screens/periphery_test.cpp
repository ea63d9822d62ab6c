/*
 * Checks tab layout, aspect-dependent screen figures, banner height, the cutout window attribute
 * and the stacking of demo popups. The screen and device tests write a simulated configuration
 * first and then query static helpers, so that order matters. The popup test loads a scene instead
 * and advances frames until log lines show that a controller has reached the expected state.
 */
#include <string>

#include "framework/screens/demo/DemoControllers.h"
#include "framework/screens/tabs/TabController.h"
#include "framework/screens/utils/Banner.h"
#include "framework/screens/utils/Screen.h"
#include "platform/android.h"
#include "tests/support/EngineFixture.h"

using Zarn::View::Manager;

namespace {

class PeripheryTest : public EngineTesting::EngineTest {};

TEST_F(PeripheryTest, FourTabsFillTheBarWithTheCurrentOneDoubled) {
    using namespace Engine;
    GameObject* barGo = GameObject::CreateWith<RectTransform>("Bar");
    // Inactive while it is built, so the bar is first activated with its size, four tabs and
    // TabBar component in place.
    barGo->SetActive(false);
    static_cast<RectTransform*>(barGo->transform())->SetSizeDelta({500, 80});
    std::vector<RectTransform*> tabs;
    for (int i = 0; i < 4; ++i) {
        GameObject* t = GameObject::CreateWith<RectTransform>("Tab", barGo->transform());
        t->AddComponent<Zarn::View::TabButton>();
        tabs.push_back(static_cast<RectTransform*>(t->transform()));
    }
    auto* bar = barGo->AddComponent<Zarn::View::TabBar>();
    barGo->SetActive(true);
    bar->SetCurrentTab(1);
    // Counting the current tab twice gives five shares of 500 / 5 = 100. The bar spans -250 to
    // 250, so tab 1 covers -150 to 50 and its centre is -50.
    const float widths[] = {100, 200, 100, 100}, centres[] = {-200, -50, 100, 200};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tabs[i]->sizeDelta().x, widths[i]);
        EXPECT_FLOAT_EQ(tabs[i]->anchoredPosition().x, centres[i]);
    }
}

TEST_F(PeripheryTest, LogicalScreenHeightAndScalerMatchFollowTheAspect) {
    struct Case {
        int w, h;
        float logic, match;
    };
    // Ratios 0.5625 and 0.75 give height 1136 with match 1; the narrower 0.45 gives 640 / 0.45 =
    // 1422.22 with match 0.
    const Case cases[] = {{1080, 1920, 1136, 1}, {1080, 2400, 640.0f / 0.45f, 0}, {1536, 2048, 1136, 1}};
    for (const Case& c : cases) {
        Engine::Screen::Configure(c.w, c.h, Engine::Screen::dpi());
        EXPECT_NEAR(Zarn::Utils::Screen::GetLogicScreenHeight(), c.logic, 0.01f);
        EXPECT_EQ(Zarn::Utils::Screen::GetCanvasScalerMatch(), c.match);
    }
}

TEST_F(PeripheryTest, BannerHeightIsTheAdaptiveOneWhenItFitsElseTheStandardOne) {
    struct Case {
        int screenH, smart, sdk;
        int expected;
        bool smartFlag;
    };
    // On 1080 x 1920 the logical height is 1136: 1036 + h * 1136 / 1920 <= 1136 for h <= 169.
    const Case cases[] = {{1920, 168, 30, 168, true}, {1920, 168, 27, 168, false}, {1920, 248, 33, 138, false}};
    // A height of 248 would need 1036 + 146.7 = 1182.7, over 1136, hence 138. SDK 27 returns the
    // same 168 as SDK 30 but leaves the flag false, so height and flag are checked separately.
    for (const Case& c : cases) {
        Engine::Screen::Configure(1080, c.screenH, Engine::Screen::dpi());
        Engine::Android::Profile p;
        p.smartBannerHeightPx = c.smart;
        p.sdkInt = c.sdk;
        Engine::Android::Device::SetProfile(p);
        EXPECT_EQ(Zarn::Utils::Banner::GetBannerHeight(), c.expected);
        EXPECT_EQ(Zarn::Utils::Banner::isSmartBanner, c.smartFlag);
    }
    Engine::Android::Profile none;
    none.available = false;
    Engine::Android::Device::SetProfile(none);
    EXPECT_EQ(Zarn::Utils::Banner::GetBannerHeight(), 100);
    EXPECT_FALSE(Zarn::Utils::Banner::isSmartBanner);
}

TEST_F(PeripheryTest, FullScreenOptsIntoTheCutoutFromApiLevel28) {
    for (int sdk : {27, 28}) {
        Engine::Android::Profile p;
        p.sdkInt = sdk;
        // Starting from 0 means that a 1 read back below must come from SetFullScreen.
        p.cutoutMode = 0;
        Engine::Android::Device::SetProfile(p);
        log.Clear();
        Zarn::Utils::Screen::SetFullScreen();
        // The log shows 0 although the attribute ends at 1: the logged figure is the mode before
        // the change.
        EXPECT_EQ(log.Contains("layoutInDisplayCutoutMode: 0"), sdk >= 28);
        using namespace Engine::Android;
        JavaObject attrs = JavaClass(PlayerClass)
                               .GetStatic<JavaObject>("currentActivity")
                               .Call<JavaObject>("getWindow")
                               .Call<JavaObject>("getAttributes");
        EXPECT_EQ(attrs.Get<int>("layoutInDisplayCutoutMode"), sdk >= 28 ? 1 : 0);
    }
}

TEST_F(PeripheryTest, DemoTopOpensTwoStackedPopupsThatCloseBackToIt) {
    Zarn::Demo::RegisterDemoScenes();
    Engine::SceneManager::LoadScene("DMain");
    ASSERT_TRUE(RunUntil([this] { return log.Contains("DTop OnShown") || log.Contains("DTop OnActive"); }, 300));
    Frames(60);
    auto* top = dynamic_cast<Zarn::Demo::DTopController*>(Manager::TopController());
    ASSERT_NE(top, nullptr);
    top->OnButtonTap();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Popup2 OnShown"); }, 300));
    EXPECT_TRUE(log.Contains("Popup1 OnActive"));
    auto* second = Manager::TopController();
    ASSERT_NE(second, nullptr);
    // Sorting orders are two apart here: 4 for the second popup, 2 for the first.
    EXPECT_EQ(second->Canvas()->sortingOrder, 4);
    Manager::Close();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Popup1 OnReFocus"); }, 300));
    EXPECT_EQ(Manager::TopController()->Canvas()->sortingOrder, 2);
    Manager::Close();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("DTop OnReFocus"); }, 300));
    // Pointer equality shows that the original controller regained focus, not a newly created one.
    EXPECT_EQ(Manager::TopController(), top);
}

}  // namespace
