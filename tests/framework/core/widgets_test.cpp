#include <memory>
#include <vector>

#include "framework/core/widgets/UiBuilder.h"
#include "framework/core/widgets/VEGameTimer.h"
#include "framework/core/widgets/VETabButtonControl.h"
#include "tests/support/EngineFixture.h"

using namespace Vesmer::GameUI;

namespace {

class WidgetsTest : public EngineTesting::EngineTest {
protected:
    struct Tabs {
        VETabButtonControl* control;
        std::vector<VETabButton*> buttons;
    };
    Tabs MakeTabs(std::vector<int> ids, int autoActive) {
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Tabs");
        root->SetActive(false);
        Tabs t{root->AddComponent<VETabButtonControl>(), {}};
        t.control->autoActiveTabIndex = autoActive;
        for (int id : ids) {
            Engine::Image* face =
                UiBuilder::Panel("Tab", root->transform(), {0.5f, 0.5f}, {}, {100, 50}, UiBuilder::kButtonColor);
            auto* b = face->gameObject()->AddComponent<VETabButton>();
            b->id = id;
            b->bg = face->gameObject()->GetComponent<Engine::Image>();
            b->tabOn = on;
            b->tabOff = off;
            b->tabLink = Engine::GameObject::Create("Panel", root->transform());
            t.control->tabButtons.emplace_back(b);
            t.buttons.push_back(b);
        }
        root->SetActive(true);
        Frames(1);
        return t;
    }
    std::shared_ptr<Engine::Sprite> on = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> off = std::make_shared<Engine::Sprite>();
    std::vector<bool> States(const Tabs& t) {
        std::vector<bool> s;
        for (auto* b : t.buttons) {
            s.push_back(b->Active());
            EXPECT_EQ(b->tabLink->activeSelf(), b->Active());
            EXPECT_EQ(b->bg->sprite, b->Active() ? on : off);
        }
        return s;
    }
};

TEST_F(WidgetsTest, TabGroupStartsOnItsTabAndAClickMakesTheClickedOneActive) {
    Tabs t = MakeTabs({1, 2, 3}, 1);
    EXPECT_EQ(States(t), (std::vector<bool>{false, true, false}));
    t.buttons[1]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{false, true, false}));
    t.buttons[2]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{false, false, true}));
}

TEST_F(WidgetsTest, TabsSharingAnIdAreLeftAloneByEachOther) {
    Tabs t = MakeTabs({7, 7, 8}, 2);
    t.buttons[0]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{true, false, false}));
    t.buttons[1]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{true, true, false}));
}

TEST_F(WidgetsTest, CountdownPausesResumesAndIsSafeBeforeItStarts) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Timer");
    auto* slider = go->AddComponent<Engine::Slider>();
    slider->SetValue(1.0f);
    auto* timer = go->AddComponent<VEGameTimer>();
    timer->slider = slider;
    timer->fillImage = go->AddComponent<Engine::Image>();
    timer->gradient.colorKeys = {{Engine::Color(1, 0, 0, 1), 0.0f}, {Engine::Color(0, 1, 0, 1), 1.0f}};
    timer->ToggleCountDown(false);  // nothing to pause yet
    timer->ToggleCountDown(true);
    timer->Setup(1.0f);
    timer->PlayCountDown();
    timer->PlayCountDown();  // replaces the first, adds no second listener
    Frames(30);
    const float half = slider->value();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_NEAR(timer->fillImage->color.r, 1.0f - half, 0.02f);
    timer->ToggleCountDown(true);  // already running: unchanged
    EXPECT_TRUE(timer->countDown.IsPlaying());
    timer->ToggleCountDown(false);
    Frames(20);
    EXPECT_EQ(slider->value(), half);
    timer->ToggleCountDown(true);
    Frames(40);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
}

}  // namespace
