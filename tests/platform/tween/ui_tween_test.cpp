/*
 * Runs tweens over fixed numbers of frames and compares the animated component values with exact
 * end values, so a tween has to write its target itself on the last step. The fixture's frame
 * lasts 1/60 s, as half of a one-second tween is done after 30 frames. One test drives several
 * component types side by side, and the other pauses and resumes a single tween through its
 * handle.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

class UiTweenTest : public EngineTest {};

TEST_F(UiTweenTest, ComponentValuesReachTheirEnds) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchoredPosition({30, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* image = panel->AddComponent<Image>();
    GameObject* world = GameObject::Create("World");
    auto* sprite = world->AddComponent<SpriteRenderer>();
    auto* camera = world->AddComponent<Camera>();
    camera->orthographicSize = 8;

    float lowestY = 400;
    Tweens::AnchorPosY(rt, -200, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        lowestY = std::min(lowestY, rt->anchoredPosition().y);
    });
    Tweens::Fade(group, 1, 0.5f);
    Tweens::ColorTo(image, Color(1, 0, 0, 0.5f), 0.5f);
    Tweens::Fade(sprite, 0, 0.5f);
    Tweens::OrthoSize(camera, 10.95f, 0.5f);
    // 30 frames of 1/60 s are exactly the 0.5 s duration, so the five tweens must end on this last
    // frame and leave the active list empty.
    Frames(30);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, -200}));
    EXPECT_LT(lowestY, -200.0f);  // the out-back ease overshoots before settling
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
    EXPECT_EQ(camera->orthographicSize, 10.95f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UiTweenTest, SliderCountdownRaisesValueChangedAtEveryStepAndPauses) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Timer");
    auto* slider = go->AddComponent<Slider>();
    slider->SetValue(1);
    int changes = 0;
    slider->onValueChanged.Add([&](float) { ++changes; });
    Tween countDown = Tweens::Value(slider, 0, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(changes, 30);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    countDown.TogglePause();
    Frames(30);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    countDown.TogglePause();
    // The 30 paused frames add no time: 30 frames before and 30 after the pause make up the full
    // second.
    Frames(30);
    EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
