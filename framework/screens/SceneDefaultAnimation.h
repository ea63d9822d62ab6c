#pragma once
// A screen animation by code: fade, scale or slide in from an edge.
#include "framework/screens/SceneAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Zarn::View {

class SceneDefaultAnimation : public SceneAnimation {
public:
    enum class AnimationType : int {
        None = 0,
        Fade = 1,
        Scale = 2,
        SlideFromBottom = 3,
        SlideFromTop = 4,
        SlideFromLeft = 5,
        SlideFromRight = 6,
    };
    enum class State : int { IDLE = 0, SHOW = 1, HIDE = 2 };

    AnimationType m_AnimationType = AnimationType::SlideFromRight;
    EaseType m_ShowEaseType = EaseType::easeInOutExpo;
    EaseType m_HideEaseType = EaseType::easeInOutExpo;

    // Looked up once each.
    Engine::RectTransform* RectTransform();
    Engine::RectTransform* CanvasRectTransform();
    Engine::CanvasGroup* CanvasGroup();
    // Size of the canvas rectangle, else of the screen in pixels.
    float ScreenHeight();
    float ScreenWidth();

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

protected:
    void Awake() override;
    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

private:
    // The values of the hidden and the shown pose for the animation type (the current y kept
    // by the sideways slides).
    void Poses(Engine::Vector2& hidden, Engine::Vector2& shown);

    Engine::Vector2 m_Start;
    Engine::Vector2 m_End;
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Engine::Ref<Engine::RectTransform> m_CanvasRectTransform;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    bool m_LookedUp = false;
    State m_State = State::IDLE;
    EasingFunction m_ShowEase = nullptr;
    EasingFunction m_HideEase = nullptr;
};

}  // namespace Zarn::View
