/*
 * Plays one animation clip on a popup and checks that its curves reach the right components. The
 * clip's curves name their target by a path relative to the object holding the Animation, with an
 * empty path for that object itself. Frames are then stepped at 60 a second, and the values are
 * read back from the components halfway through and at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

class UiAnimationTest : public EngineTest {};

TEST_F(UiAnimationTest, ShowClipDrivesRectGroupImageAndSprite) {
    GameObject* popup = GameObject::CreateWith<RectTransform>("Popup");
    auto* group = popup->AddComponent<CanvasGroup>();
    GameObject* icon = GameObject::CreateWith<RectTransform>("Icon", popup->transform());
    auto* image = icon->AddComponent<Image>();
    GameObject* glow = GameObject::Create("Glow", popup->transform());
    auto* sprite = glow->AddComponent<SpriteRenderer>();

    auto show = std::make_shared<AnimationClip>("Show");
    // Each curve runs from time 0 to 0.5 s, so the clip lasts 30 frames.
    show->SetCurve("", AnimProperty::AnchoredPositionY, AnimationCurve::Linear({{0, -300}, {0.5f, 0}}))
        .SetCurve("", AnimProperty::CanvasGroupAlpha, AnimationCurve::Linear({{0, 0}, {0.5f, 1}}))
        .SetCurve("Icon", AnimProperty::ImageColorA, AnimationCurve::Linear({{0, 0}, {0.5f, 0.8f}}))
        .SetCurve("Glow", AnimProperty::SpriteColorA, AnimationCurve::Linear({{0, 1}, {0.5f, 0}}))
        // A property the object lacks (no canvas group on the sprite) is skipped.
        .SetCurve("Glow", AnimProperty::CanvasGroupAlpha, AnimationCurve::Constant(0, 0.5f, 0.3f));
    auto* anim = popup->AddComponent<Animation>();
    anim->AddClip(show);
    anim->Play("Show");
    Frames(15);
    auto* rt = static_cast<RectTransform*>(popup->transform());
    // 15 frames are 0.25 s, half of the curve: -300 has risen to -150 and the alpha from 0 to 0.5.
    EXPECT_NEAR(rt->anchoredPosition().y, -150.0f, 0.01f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Frames(15);
    // At the end the last key's value is held exactly, so these comparisons need no tolerance.
    EXPECT_EQ(rt->anchoredPosition().y, 0.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(image->color.r, 1.0f);  // other channels untouched
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
