/*
 * Drives the tab group, the countdown timer and the kit's buttons, sprites and switch frame by
 * frame, and compares what they show with what they report. The first fixture assembles a tab
 * group from bare components and reads back its buttons, panels and sprites together, while the
 * countdown test builds its own slider. The second fixture adds an event system, so taps at screen
 * coordinates reach the widgets as input and not as direct calls. The tests that tap run a frame
 * between building a canvas and touching it.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/widgets/UiBuilder.h"
#include "framework/core/widgets/VEGameTimer.h"
#include "framework/core/widgets/VETabButtonControl.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Vesmer::GameUI;

namespace {

class WidgetsTest : public EngineTesting::EngineTest {
protected:
    struct Tabs {
        VETabButtonControl* control;
        std::vector<VETabButton*> buttons;
    };
    // The root stays inactive while the group and its buttons are filled in, so they first become
    // active with ids, sprites, panels and start index already set. `autoActive` is a position in
    // `ids`, not an id: with ids {1, 2, 3} and 1, the button with id 2 starts active.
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
    // Also checks, for each button, that its linked panel and its sprite agree with Active(), so a
    // comparison of the returned flags covers the visible state too.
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
    // A click on the tab that is already active must leave it on; a tab is not a toggle.
    t.buttons[1]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{false, true, false}));
    t.buttons[2]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{false, false, true}));
}

TEST_F(WidgetsTest, TabsSharingAnIdAreLeftAloneByEachOther) {
    // Index 2 starts the group on id 8. The first click turns 8 off because its id differs from 7;
    // the second click finds only another 7 active and leaves it on, so two tabs end up active.
    Tabs t = MakeTabs({7, 7, 8}, 2);
    t.buttons[0]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{true, false, false}));
    t.buttons[1]->OnClick();
    EXPECT_EQ(States(t), (std::vector<bool>{true, true, false}));
}

TEST_F(WidgetsTest, CountdownPausesResumesAndIsSafeBeforeItStarts) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Timer");
    auto* slider = go->AddComponent<Engine::Slider>();
    // The countdown runs from 1 to 0 over the one second given to Setup. Thirty frames bring it to
    // about 0.5, so the whole run takes about sixty.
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
    EXPECT_EQ(slider->onValueChanged.size(), 1u);
    Frames(30);
    const float half = slider->value();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    // The gradient goes from red at 0 to green at 1, so red is one minus the slider's value: 0.5
    // at half time, and more as time runs out.
    EXPECT_NEAR(timer->fillImage->color.r, 1.0f - half, 0.02f);
    timer->ToggleCountDown(true);  // already running: unchanged
    EXPECT_TRUE(timer->countDown.IsPlaying());
    timer->ToggleCountDown(false);
    Frames(20);
    // Compared exactly, since a paused countdown must not write to the slider at all during these
    // twenty frames.
    EXPECT_EQ(slider->value(), half);
    timer->ToggleCountDown(true);
    // About thirty frames of the countdown are left, so forty run past its end; the slider must
    // then stand at exactly 0 with no tween left running.
    Frames(40);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
}

// The kit's pieces on a screen-space overlay at the default 1080 x 1920 screen, whose centre
// is the canvas's centre.
class WidgetKitTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiScene::MakeEventSystem();
    }
    const Engine::Vector2 kCentre{540, 960};
    // Lies outside every button under test: the widest, 300 x 140 about the centre, covers x 390
    // to 690 and y 890 to 1030.
    const Engine::Vector2 kAway{100, 100};
};

// Every look's button answers a tap on its face with one click, also where the face is a child
// drawn over the button's own object (the rounded button's lip).
TEST_F(WidgetKitTest, EachLooksButtonClicksOnceForATapOnItsFace) {
    using Maker = std::function<Engine::Button*(Engine::Transform*)>;
    const std::vector<std::pair<std::string, Maker>> cases = {
        {"flat",
         [](Engine::Transform* p) {
             return UiBuilder::TextButton("B", p, "OK", {0.5f, 0.5f}, {}, {300, 140});
         }},
        {"rounded",
         [](Engine::Transform* p) {
             return Rounded::RoundedButton("B", p, "OK", {}, {300, 140}, Rounded::Leaf);
         }},
        {"art caption",
         [](Engine::Transform* p) {
             return Art::TextButton("B", p, "NEXT", "Next", Art::Tint::Green, {0.5f, 0.5f}, {}, {300, 140});
         }},
        {"art round",
         [](Engine::Transform* p) {
             return Art::RoundButton("B", p, "Gear", Art::Tint::Blue, {0.5f, 0.5f}, {}, 150);
         }},
    };
    for (const auto& [look, make] : cases) {
        SCOPED_TRACE(look);
        Engine::GameObject* canvas = UiBuilder::OverlayCanvas("Canvas", nullptr, 0);
        int clicks = 0;
        // The handler refers to a counter local to this pass, so the canvas with its button is
        // destroyed before the pass ends. The frame after that lets the removal take effect before
        // the next look is placed at the same spot.
        make(canvas->transform())->onClick += [&clicks] { ++clicks; };
        Frames(1);
        Tap(kCentre);
        EXPECT_EQ(clicks, 1);
        Tap(kAway);
        EXPECT_EQ(clicks, 1);
        Engine::Object::Destroy(canvas);
        Frames(1);
    }
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "no picture"));
}

// Sliced pictures are shared while in use, one per picture and border: the same picture sliced
// at two borders gives two sprites, each with its own border.
TEST_F(WidgetKitTest, SlicedPicturesAreKeptPerPictureAndBorder) {
    auto slot40 = Art::SlicedSprite("Slot", 40);
    auto slot30 = Art::SlicedSprite("Slot", 30);
    auto panel40 = Art::SlicedSprite("Panel", 40);
    ASSERT_TRUE(slot40 && slot30 && panel40);
    EXPECT_EQ(Art::SlicedSprite("Slot", 40), slot40);
    EXPECT_NE(slot30, slot40);
    EXPECT_EQ(slot40->border.left, 40.0f);
    EXPECT_EQ(slot40->border.top, 40.0f);
    EXPECT_EQ(slot30->border.left, 30.0f);
    EXPECT_EQ(slot30->border.bottom, 30.0f);
    EXPECT_NE(panel40->texture, slot40->texture);

    // A missing picture gives null and a warning that names its path, so callers have to be ready
    // for a null sprite.
    EXPECT_EQ(Art::SlicedSprite("NoSuchPicture", 10), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "UI/NoSuchPicture"));

    // The drawn rounded shapes: one per radius, sliced just outside their corners.
    auto r20 = Rounded::RoundedSprite(20);
    EXPECT_EQ(Rounded::RoundedSprite(20), r20);
    EXPECT_NE(Rounded::RoundedSprite(21), r20);
    // The border is the radius plus one, 21 for radius 20, and the texture is just the two borders
    // wide: 2 x 21 = 42.
    EXPECT_EQ(r20->border.right, 21.0f);
    EXPECT_EQ(r20->texture->width(), 42);
}

// The switch flips on a tap on its track, and its knob and colour follow the toggle.
TEST_F(WidgetKitTest, SwitchFlipsOnATapAndItsLookFollows) {
    Engine::GameObject* canvas = UiBuilder::OverlayCanvas("Canvas", nullptr, 0);
    Engine::Toggle* toggle = Rounded::Switch("Switch", canvas->transform(), {});
    // Set without the change event, so the "on" look expected one frame later has to come from the
    // toggle's state and not from a notification.
    toggle->SetIsOnWithoutNotify(true);
    auto* track = toggle->GetComponent<Engine::Image>();
    auto* knob = static_cast<Engine::RectTransform*>(toggle->transform()->Find("Knob"));
    ASSERT_TRUE(knob);
    Frames(1);
    EXPECT_EQ(track->color, Rounded::Leaf);
    EXPECT_EQ(knob->anchoredPosition().x, 50.0f);
    // The knob lies over the centre of the track; the tap goes through it.
    Tap({540 + 50, 960});
    Frames(1);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(track->color, Rounded::Mist);
    EXPECT_EQ(knob->anchoredPosition().x, -50.0f);
    Tap(kCentre);
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
