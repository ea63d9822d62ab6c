/*
 * Drives the fade, scale and slide animations, and the object that plays all of them together, by
 * stepping frames and reading alpha, position or scale. A test builds an inactive element, sets
 * the fields of its components and then activates it, because hiding at creation and automatic
 * starts use those fields. Setting the trigger to NotSet leaves Show and Hide as the only way to
 * start a tween. The immediate forms reach their end without any frame passing, while the others
 * need enough frames for delay plus duration.
 */
#include <functional>
#include <stdexcept>

#include "framework/core/anim/SimpleAnimFade.h"
#include "framework/core/anim/SimpleAnimObject.h"
#include "framework/core/anim/SimpleAnimScale.h"
#include "framework/core/anim/SimpleAnimSlideRelative.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace Korvalen::SimpleAnimation;
using Engine::GameObject;
using Engine::Vector2;

namespace {

class SimpleAnimTest : public EngineTesting::EngineTest {
protected:
    // An inactive UI element: components added to it are set up before their creation hooks
    // run at activation, as an authored element's would be.
    GameObject* Element() {
        GameObject* go = GameObject::CreateWith<Engine::RectTransform>("Element");
        go->SetActive(false);
        return go;
    }
    // Needs a CanvasGroup on the object, since the component is dereferenced unchecked.
    float Alpha(GameObject* go) { return go->GetComponent<Engine::CanvasGroup>()->alpha; }
    // The cast holds because Element() creates its object with a RectTransform in place of a plain
    // transform.
    Vector2 Pos(GameObject* go) { return static_cast<Engine::RectTransform*>(go->transform())->anchoredPosition(); }
    // Counts a frame as a sixtieth of a second. The added half rounds to the nearest frame, so 0.2
    // s is 12 frames even if the float product falls slightly below 12.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(SimpleAnimTest, DefaultFadeHidesAtCreationAndFadesInOverItsDurationWhenItStarts) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<SimpleAnimFade>();
    go->SetActive(true);
    // No frame has passed yet, so the hiding comes from activation itself and not from the first
    // step of the tween.
    EXPECT_EQ(Alpha(go), 0.0f);
    Seconds(0.2f);
    // Wide bounds show only that the fade is under way after 12 frames, without tying the test to
    // an easing curve. After 27 frames in all it must be complete.
    EXPECT_GT(Alpha(go), 0.2f);
    EXPECT_LT(Alpha(go), 0.9f);
    Seconds(0.25f);
    EXPECT_EQ(Alpha(go), 1.0f);
}

TEST_F(SimpleAnimTest, DurationAndDelayAtOrBelowZeroMeanATenthOfASecondAndNoWait) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    auto* fade = go->AddComponent<SimpleAnimFade>();
    fade->timeDuration = 0.0f;
    fade->timeDelay = -1.0f;
    fade->triggerAnim = TimeTriggerAnim::NotSet;
    go->SetActive(true);
    fade->Show(false);
    // Two frames are about 0.033 s, inside the 0.1 s used for a zero duration. Five more make
    // about 0.117 s, just past its end.
    Frames(2);
    EXPECT_GT(Alpha(go), 0.0f);  // started at once
    Frames(5);
    EXPECT_EQ(Alpha(go), 1.0f);  // done within 0.1 s
}

TEST_F(SimpleAnimTest, DelayedShowJumpsToItsStartAtOnceAndWaitsBeforeMoving) {
    GameObject* go = Element();
    // Starts at 0.7 with hiding at creation switched off, so the drop to 0 below can only come
    // from Show.
    go->AddComponent<Engine::CanvasGroup>()->alpha = 0.7f;
    auto* fade = go->AddComponent<SimpleAnimFade>();
    fade->hideOnAwake = false;
    fade->triggerAnim = TimeTriggerAnim::NotSet;
    fade->timeDelay = 0.5f;
    go->SetActive(true);
    fade->Show(false);
    EXPECT_EQ(Alpha(go), 0.0f);
    // 0.4 s is still within the 0.5 s delay. The next 0.5 s brings the total to 0.9 s, leaving 0.4
    // s for the fade itself.
    Seconds(0.4f);
    EXPECT_EQ(Alpha(go), 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(Alpha(go), 1.0f);
}

TEST_F(SimpleAnimTest, FadeHideFromHalfTransparentJumpsToFullOpacityFirst) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    auto* fade = go->AddComponent<SimpleAnimFade>();
    fade->hideOnAwake = false;
    fade->triggerAnim = TimeTriggerAnim::NotSet;
    go->SetActive(true);
    // Set after activation, so that Hide finds a half-transparent element.
    go->GetComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    fade->Hide(false);
    EXPECT_EQ(Alpha(go), 1.0f);
    Frames(3);
    EXPECT_LT(Alpha(go), 1.0f);
    // Staying above 0.5 after three frames shows that the tween runs down from 1 and not from the
    // alpha it found.
    EXPECT_GT(Alpha(go), 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(Alpha(go), 0.0f);
}

TEST_F(SimpleAnimTest, RelativeSlideMovesFromWhereTheElementIs) {
    struct Case {
        bool hideOnAwake;
        // Expected positions in the order they are checked: after activation, right after Show,
        // after the show tween and after the hide tween.
        Vector2 afterCreation, showStart, shown, hidden;
    };
    const Case cases[] = {
        {false, {0, 0}, {0, -100}, {0, 0}, {0, -100}},
        // Hidden at creation, the element ends 100 units below where it was authored.
        {true, {0, -100}, {0, -200}, {0, -100}, {0, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hideOnAwake);
        GameObject* go = Element();
        auto* slide = go->AddComponent<SimpleAnimSlideRelative>();
        slide->hideOnAwake = c.hideOnAwake;
        slide->triggerAnim = TimeTriggerAnim::NotSet;
        // Both offsets are applied to wherever the element is at the time, which is why hiding at
        // creation shifts all later positions by another -100.
        slide->posStart = {0, -100};
        slide->posEnd = {0, 100};
        go->SetActive(true);
        EXPECT_EQ(Pos(go), c.afterCreation);
        slide->Show(false);
        EXPECT_EQ(Pos(go), c.showStart);
        Seconds(0.5f);
        EXPECT_EQ(Pos(go), c.shown);
        slide->Hide(false);
        Seconds(0.5f);
        EXPECT_EQ(Pos(go), c.hidden);
        GameObject::Destroy(go);
        // Gives the destruction a frame to take effect before the next case builds its element.
        Frames(1);
    }
}

TEST_F(SimpleAnimTest, SlideWithAbsolutePositionsAndTheFinalPositionRule) {
    GameObject* go = Element();
    auto* slide = go->AddComponent<SimpleAnimSlideRelative>();
    slide->moveType = SimpleAnimSlideRelative::MoveType::LocalPosition;
    slide->triggerAnim = TimeTriggerAnim::NotSet;
    slide->posStart = {10, 20};
    slide->posEnd = {30, 40};
    go->SetActive(true);
    // With LocalPosition the values are positions, not offsets, and hiding at creation places the
    // element on posStart.
    EXPECT_EQ(Pos(go), (Vector2{10, 20}));
    slide->Show(true);
    EXPECT_EQ(Pos(go), (Vector2{30, 40}));
    // The absolute rule returns the second argument alone. The relative rule below adds the two:
    // 1+4, 2+5 and 3+6 give 5, 7 and 9.
    EXPECT_EQ(slide->GetFinalPosition({1, 2, 3}, {4, 5, 6}), (Engine::Vector3{4, 5, 6}));
    slide->moveType = SimpleAnimSlideRelative::MoveType::Relative;
    EXPECT_EQ(slide->GetFinalPosition({1, 2, 3}, {4, 5, 6}), (Engine::Vector3{5, 7, 9}));
}

TEST_F(SimpleAnimTest, ObjectShowRunsTheActionOncePerComponentAtTheEndOfEachTween) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    auto* fade = go->AddComponent<SimpleAnimFade>();
    auto* scale = go->AddComponent<SimpleAnimScale>();
    fade->triggerAnim = scale->triggerAnim = TimeTriggerAnim::NotSet;
    // Shorter than the fade, so the two tweens end at different times and their action calls can
    // be told apart.
    scale->timeDuration = 0.2f;
    auto* object = go->AddComponent<SimpleAnimObject>();
    go->SetActive(true);
    int ends = 0;
    object->Show([&] { ++ends; }, false);
    // The shown state changes when Show is called, not when the tweens finish; no action has run
    // at this point.
    EXPECT_TRUE(object->HasShown());
    EXPECT_EQ(ends, 0);
    Seconds(0.25f);
    EXPECT_EQ(ends, 1);  // the scale's shorter tween
    Seconds(0.25f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(SimpleAnimTest, ObjectHideSkipsAnInactiveObjectWhileShowStillReachesIt) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    auto* scale = go->AddComponent<SimpleAnimScale>();
    scale->triggerAnim = TimeTriggerAnim::NotSet;
    auto* object = go->AddComponent<SimpleAnimObject>();
    go->SetActive(true);
    // Brings the scale to 1 first, so that a Hide that wrongly touched the inactive object would
    // be visible.
    object->Show(true);
    go->SetActive(false);
    int ends = 0;
    // On an inactive object Hide neither animates nor runs the action, yet it still records the
    // object as not shown.
    object->Hide([&] { ++ends; }, true);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(object->HasShown());
    object->Hide(true);
    // Show has no such check. The one animation here, the scale, runs the action once even though
    // the object is inactive.
    object->Show([&] { ++ends; }, true);
    EXPECT_EQ(ends, 1);
}

TEST_F(SimpleAnimTest, ImmediateFormsRunTheirActionExactlyOnce) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<SimpleAnimFade>()->triggerAnim = TimeTriggerAnim::NotSet;
    go->AddComponent<SimpleAnimScale>()->triggerAnim = TimeTriggerAnim::NotSet;
    go->AddComponent<SimpleAnimSlideRelative>()->triggerAnim = TimeTriggerAnim::NotSet;
    go->SetActive(true);
    for (SimpleAnimBase* anim : go->GetComponents<SimpleAnimBase>()) {
        int runs = 0;
        anim->Show([&] { ++runs; }, true);
        anim->Hide([&] { ++runs; }, true);
        // Lets half a second pass, so that a tween left running by an immediate form would have
        // time to call the action a second time.
        Frames(30);
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(SimpleAnimTest, ObjectWithoutAnimationsReportsItsErrors) {
    GameObject* go = GameObject::CreateWith<Engine::RectTransform>("Bare");
    auto* object = go->AddComponent<SimpleAnimObject>();
    EXPECT_EQ(object->GetAnimBase(), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "This SimpleAnimObject does not have any SimpleAnimBase component"));
    // The two accessors fail differently: GetAnimBase logs an error and returns null, whereas
    // TimeDuration has no value to give and throws.
    EXPECT_THROW(object->TimeDuration(), std::logic_error);
}

TEST_F(SimpleAnimTest, EnableTriggerAnimatesInAgainOnEveryEnable) {
    GameObject* go = Element();
    go->AddComponent<Engine::CanvasGroup>();
    auto* fade = go->AddComponent<SimpleAnimFade>();
    fade->triggerAnim = TimeTriggerAnim::OnEnable;
    go->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(Alpha(go), 1.0f);
    go->SetActive(false);
    // Off and on again without a frame between: the enable alone must put the alpha back to 0 and
    // start a new fade.
    go->SetActive(true);
    EXPECT_EQ(Alpha(go), 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(Alpha(go), 1.0f);
}

}  // namespace
