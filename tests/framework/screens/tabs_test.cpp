// The tabbed screen opened as a popup: settled swipes between its pages and its back key.
#include <string>

#include "framework/screens/tabs/TabController.h"
#include "tests/framework/screens/ScreenFixture.h"

using namespace ScreenTesting;
using Zarn::View::Manager;

namespace {

// Builds a small tabbed screen in code, opens it over a plain one and checks how swipes and the
// back key reach its pages. The pages write their callbacks to the shared Journal under their own
// name, so a test reads order and count from one list. The fixture clears that list once the
// opening has settled, which leaves the entries the test itself causes. Tab widths show which tab
// the bar holds as current.
class ProbePage : public Zarn::View::TabSubController {
public:
    std::string name;
    void OnShown() override { Journal().push_back("Shown:" + name); }
    void OnHidden() override { Journal().push_back("Hidden:" + name); }
    void OnKeyBack() override { Journal().push_back("KeyBack:" + name); }
};

// "Tabs": three pages on a snapping strip and a bar of three tabs 400 units wide; page 1 first.
void RegisterTabs() {
    Engine::SceneManager::RegisterScene("Tabs", [] {
        using namespace Engine;
        GameObject* root = GameObject::Create("TabsRoot");
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
        canvasGo->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvasGo->transform());
        panel->AddComponent<CanvasGroup>();
        GameObject* strip = GameObject::CreateWith<RectTransform>("Strip", panel->transform());
        // Creation order gives the pages their index: Zero is 0, One is 1 and Two is 2.
        for (const char* n : {"Zero", "One", "Two"}) {
            GameObject* page = GameObject::CreateWith<RectTransform>(n, strip->transform());
            page->AddComponent<ProbePage>()->name = n;
        }
        GameObject* snapGo = GameObject::Create("Snap", root->transform());
        auto* snap = snapGo->AddComponent<Zarn::View::HorizontalScrollSnap>();
        snap->m_Content = static_cast<RectTransform*>(strip->transform());
        GameObject* barGo = GameObject::CreateWith<RectTransform>("Bar", panel->transform());
        static_cast<RectTransform*>(barGo->transform())->SetSizeDelta({400, 80});
        for (int i = 0; i < 3; ++i)
            GameObject::CreateWith<RectTransform>("Tab", barGo->transform())->AddComponent<Zarn::View::TabButton>();
        auto* bar = barGo->AddComponent<Zarn::View::TabBar>();

        // The controller last: its creation collects the pages.
        auto* tabs = root->AddComponent<Zarn::View::TabController>();
        tabs->m_StartingScreen = 1;
        tabs->m_HorizontalScrollSnap = snapGo;
        tabs->m_TabBar = bar;
        auto* anim = panel->AddComponent<Zarn::View::SceneDefaultAnimation>();
        anim->m_AnimationType = Zarn::View::SceneDefaultAnimation::AnimationType::Fade;
        anim->m_Controller = tabs;
        tabs->Animation = anim;
    });
}

class TabsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterTabs();
        OpenBottom("A");
        Manager::Add("Tabs");
        // The wait has to come before the clear: otherwise the opening's own Shown:One could land
        // in the test's journal and break the exact comparisons.
        ASSERT_TRUE(WaitFor("Shown:One"));  // the screen's show reaches its current page
        Frames(2);
        Journal().clear();
    }
    // Null when the controller on top is not a tab controller, so a test can also use it to see
    // that the screen is still there.
    static Zarn::View::TabController* Tabs() {
        return dynamic_cast<Zarn::View::TabController*>(Manager::TopController());
    }
    // Needs the tabbed screen on top and i from 0 to 2. The bar's 400 units split into 200 for the
    // current tab and 100 for each of the other two.
    static float TabWidth(int i) {
        return static_cast<Engine::RectTransform*>(Tabs()->m_TabBar->m_Tabs[static_cast<size_t>(i)]->transform())
            ->sizeDelta()
            .x;
    }
};

TEST_F(TabsTest, SettledSwipeToAnotherPageShowsItBeforeHidingTheOldOne) {
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_FLOAT_EQ(TabWidth(1), 200.0f);
    Tabs()->GoToScreen(2);
    // Hidden:One is the later of the two expected entries, so once it is in, the journal holds the
    // whole exchange.
    ASSERT_TRUE(WaitFor("Hidden:One", 60));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Shown:Two", "Hidden:One"}));
    EXPECT_EQ(Tabs()->m_CurrentTabIndex, 2);
    EXPECT_FLOAT_EQ(TabWidth(2), 200.0f);
    EXPECT_FLOAT_EQ(TabWidth(1), 100.0f);
}

TEST_F(TabsTest, SettledSwipeToTheCurrentPageChangesNothing) {
    // The controller stays on page 1 while the bar is put on tab 0; a handler that refreshed the
    // bar would shrink tab 0 from 200 to 100.
    Tabs()->m_TabBar->SetCurrentTab(0);  // the bar as a settled swipe would not leave it
    Tabs()->OnSelectionChangeEndEvent(1);
    Frames(30);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Tabs()->m_CurrentTabIndex, 1);
    EXPECT_FLOAT_EQ(TabWidth(0), 200.0f);  // untouched
}

TEST_F(TabsTest, BackKeyGoesToTheCurrentPageOnlyAndTheScreenStays) {
    Key(Engine::KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(Journal(), std::vector<std::string>{"KeyBack:One"});
    EXPECT_NE(Tabs(), nullptr);
    // The screen underneath, opened as A, and the tabbed popup.
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_FALSE(Manager::IsActiveShield());
}

}  // namespace
