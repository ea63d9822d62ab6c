/*
 * Checks where show and hide animations place a panel, how many frames they take and which
 * callback they end in. The tests add popups above screen A, use a journal entry to find a known
 * frame, and count frames from there. Tweens run by code and authored clips are tested apart
 * because a duration of zero means different things to them: the tween falls back to 17 frames,
 * while the clips keep their own second. Frame counts depend on the fixture's 1/60 s step and on
 * the show starting at the fourth update after arrival.
 */
#include "platform/animation.h"

#include <string>

#include "framework/screens/SceneLegacyAnimation.h"
#include "tests/framework/screens/ScreenFixture.h"

using namespace ScreenTesting;
using Zarn::View::Manager;
using Zarn::View::SceneDefaultAnimation;
using AnimType = SceneDefaultAnimation::AnimationType;

namespace {

class ScreenAnimationTest : public ScreenTest {
protected:
    // The lookup results are used unchecked, so the scene must already be built; callers wait for
    // a journal entry of that screen first.
    static Engine::RectTransform* Panel(const std::string& root) {
        return static_cast<Engine::RectTransform*>(Engine::GameObject::Find(root)->transform()->Find("Canvas/Panel"));
    }
    // Frames from the popup's show start (its tween starting) to its OnShown.
    int FramesFromShowStartToShown(const std::string& name) {
        // The popup must already be on top. An animation of another type gives null and the result
        // -1, which no frame count can equal.
        auto* anim = dynamic_cast<SceneDefaultAnimation*>(Top()->Animation.get());
        EXPECT_NE(anim, nullptr);
        if (!anim) return -1;
        EXPECT_TRUE(RunUntil([&] { return anim->isPlaying(); }, 10));
        int frames = 0;
        // The limit ends the loop if the entry never comes; the caller then sees 100 in place of
        // 17 and fails without hanging.
        while (!Has("OnShown:" + name) && frames < 100) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ScreenAnimationTest, SlideFromRightStartsOffScreenAndEndsAtZeroKeepingY) {
    // Built by hand because RegisterScreen stretches its panel to the parent. A fixed size and y =
    // 120 let the test show that the slide moves x and leaves y alone.
    Engine::SceneManager::RegisterScene("Slide", [] {
        using namespace Engine;
        GameObject* root = GameObject::Create("SlideRoot");
        auto* controller = root->AddComponent<ProbeController>();
        controller->name = "Slide";
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
        canvasGo->AddComponent<Canvas>();
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvasGo->transform());
        auto* rect = static_cast<RectTransform*>(panel->transform());
        rect->SetSizeDelta({400, 300});
        rect->SetAnchoredPosition({0, 120});
        auto* anim = panel->AddComponent<Zarn::View::SceneDefaultAnimation>();
        anim->m_Controller = controller;
        controller->Animation = anim;
    });
    OpenBottom("A");
    Manager::Add("Slide");
    // At this entry the hidden pose is in place and the tween has not begun, so the position read
    // next is the start of the slide.
    ASSERT_TRUE(WaitFor("Start:Slide", 5));
    Engine::RectTransform* panel = Panel("SlideRoot");
    // The starting offset is the width of the parent canvas, not the panel's own 400.
    const float width = static_cast<Engine::RectTransform*>(panel->parent())->rect().width;
    EXPECT_GT(width, 0.0f);
    EXPECT_EQ(panel->anchoredPosition(), (Engine::Vector2{width, 120}));
    const int frames = FramesFromShowStartToShown("Slide");
    // 0.283 * 60 = 16.98, so the 17th frame is the first to reach the end.
    EXPECT_EQ(frames, 17);  // 0.283 s of 1/60 s frames
    // The default curve stops a hair short of its end.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, Zarn::View::Tweener::easeInOutExpo(width, 0, 1));
    // The check before this one uses the curve itself; this one makes sure that the curve's end is
    // really close to 0.
    EXPECT_LT(panel->anchoredPosition().x, 1.0f);
    EXPECT_EQ(panel->anchoredPosition().y, 120.0f);
}

TEST_F(ScreenAnimationTest, ZeroAnimationDurationFallsBackForCodeAnimations) {
    OpenBottom("A");
    // Zero does not mean instant here: the tween still takes the same 17 frames as with the
    // default 0.283 s.
    Manager::SetSceneAnimationDuration(0.0f);
    Manager::Add("P1");
    ASSERT_TRUE(WaitFor("OnActive:P1:-", 5));
    EXPECT_EQ(FramesFromShowStartToShown("P1"), 17);
}

TEST_F(ScreenAnimationTest, TypeNoneReportsOnTheFourthUpdateWithoutATween) {
    RegisterScreen("Instant", {.animation = AnimType::None});
    OpenBottom("A");
    Manager::Add("Instant");
    ASSERT_TRUE(WaitFor("OnActive:Instant:-", 5));
    // The arrival frame is the first update, so two more frames reach the third and the next one
    // is the fourth.
    Frames(2);
    EXPECT_FALSE(Has("OnShown:Instant"));
    Frames(1);
    EXPECT_TRUE(Has("OnShown:Instant"));
    EXPECT_FALSE(Top()->Animation->isPlaying());
    Manager::Close();
    // Close has no arrival frame to count, so three full frames pass quietly and the fourth
    // reports.
    Frames(3);
    EXPECT_FALSE(Has("OnHidden:Instant"));
    Frames(1);
    EXPECT_TRUE(Has("OnHidden:Instant"));
}

TEST_F(ScreenAnimationTest, FadeAndScalePoseTheHiddenStateUntilShown) {
    RegisterScreen("Faded", {.animation = AnimType::Fade});
    RegisterScreen("Scaled", {.animation = AnimType::Scale});
    OpenBottom("A");
    Manager::Add("Faded");
    Manager::Add("Scaled");
    // Popups arrive in the order of their requests, so once Scaled has started, Faded is posed as
    // well.
    ASSERT_TRUE(WaitFor("Start:Scaled", 5));
    Engine::RectTransform* faded = Panel("FadedRoot");
    Engine::RectTransform* scaled = Panel("ScaledRoot");
    EXPECT_EQ(faded->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(scaled->localScale(), (Engine::Vector3{0, 0, 0}));
    ASSERT_TRUE(WaitFor("OnShown:Scaled"));
    EXPECT_NEAR(faded->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f, 1e-3f);
    EXPECT_NEAR(scaled->localScale().x, 1.0f, 1e-3f);
    // z is exactly 1, while x need only come within 0.001 because the eased value stops just short
    // of its end.
    EXPECT_EQ(scaled->localScale().z, 1.0f);
}

TEST_F(ScreenAnimationTest, BottomScreenIsNotPosedHidden) {
    OpenBottom("A");
    // A carries the default slide, so a hidden pose left on it would put x at the canvas width
    // instead of 0.
    EXPECT_EQ(Panel("ARoot")->anchoredPosition(), (Engine::Vector2{0, 0}));
}

TEST_F(ScreenAnimationTest, HideDuringTheShowReportsOnlyHidden) {
    OpenBottom("A");
    Manager::Add("P1");
    ASSERT_TRUE(WaitFor("OnActive:P1:-", 5));
    auto* anim = Top()->Animation.get();
    ASSERT_TRUE(RunUntil([&] { return anim->isPlaying(); }, 10));
    // Three frames into a 17-frame tween, so the show is certainly unfinished when Close is
    // called.
    Frames(3);
    Manager::Close();
    ASSERT_TRUE(WaitFor("OnHidden:P1", 60));
    // The journal was not cleared during the test, so this covers the popup's whole life.
    EXPECT_FALSE(Has("OnShown:P1"));
    // The scene is unloaded after OnHidden, so the stack and the scene are checked a little later.
    Frames(2);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_FALSE(Loaded("P1"));
}

// A popup whose show and hide are two authored clips of one second each.
void RegisterLegacyScreen() {
    Engine::SceneManager::RegisterScene("Legacy", [] {
        using namespace Engine;
        GameObject* root = GameObject::Create("LegacyRoot");
        auto* controller = root->AddComponent<ProbeController>();
        controller->name = "Legacy";
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
        canvasGo->AddComponent<Canvas>();
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvasGo->transform());
        panel->AddComponent<CanvasGroup>();
        auto* player = panel->AddComponent<Animation>();
        // The screen animation decides when a clip runs, so the player must not start one by
        // itself.
        player->playAutomatically = false;
        auto show = std::make_shared<AnimationClip>("Show");
        // Starting at 0.25 lets the pose check tell a sampled clip from a panel that is simply
        // hidden (0) or visible (1).
        show->SetCurve("", AnimProperty::CanvasGroupAlpha, AnimationCurve::Linear({{0.0f, 0.25f}, {1.0f, 1.0f}}));
        auto hide = std::make_shared<AnimationClip>("Hide");
        hide->SetCurve("", AnimProperty::CanvasGroupAlpha, AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 0.0f}}));
        player->AddClip(show);
        player->AddClip(hide);
        auto* anim = panel->AddComponent<Zarn::View::SceneLegacyAnimation>();
        anim->m_Controller = controller;
        controller->Animation = anim;
    });
}

struct LegacyCase {
    // 0 keeps the clips' own length; 0.283 makes the one-second clips finish in 17 frames.
    float animationDuration;
    int framesToShown;  // from the show's start
};
class LegacyAnimationTest : public ScreenTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyAnimationTest, ClipsPlayOnRealTimeAndReportTheFrameAfterTheirEnd) {
    RegisterLegacyScreen();
    OpenBottom("A");
    Manager::SetSceneAnimationDuration(GetParam().animationDuration);
    // With scaled time stopped, clips that depended on it would make no progress and the loop
    // below would run to its limit of 200.
    Engine::Time::SetTimeScale(0.0f);
    Manager::Add("Legacy");
    ASSERT_TRUE(WaitFor("Start:Legacy", 5));
    auto* group =
        Engine::GameObject::Find("LegacyRoot")->transform()->Find("Canvas/Panel")->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);  // posed at the show clip's start
    // Leaves the loop to begin with that fourth update, so its count starts at the show's first
    // frame.
    Frames(2);                             // the show starts on the fourth update
    int frames = 0;
    while (!Has("OnShown:Legacy") && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().framesToShown);
    Manager::Close();
    ASSERT_TRUE(WaitFor("OnHidden:Legacy", 200));
    // The hide ends on its last key in the shortened case as well.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, LegacyAnimationTest,
                         ::testing::Values(
                             // 17 frames of clip, then the report frame
                             LegacyCase{0.283f, 18},
                             // the clips' own second: float real-time deltas sum to just under 1 s
                             // after 60 frames, so 61 frames of clip, then the report
                             LegacyCase{0.0f, 62}));

}  // namespace
