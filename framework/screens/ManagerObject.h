#pragma once
// The persistent screen host: the full-screen image that is both the fade between bottom
// screens and the input shield during popup animations, the background and UI cameras, the
// input event system, and the back key delivered to the top screen.
#include "framework/screens/Tweener.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zarn::View {

class ManagerObject : public Tweener {
public:
    enum class State : int {
        SHIELD_OFF = 0,
        SHIELD_ON = 1,
        SHIELD_FADE_IN = 2,
        SHIELD_FADE_OUT = 3,
        SCENE_LOADING = 4
    };

    // Set by the "ManagerObject" resource.
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Camera> m_BgCamera;
    Engine::Ref<Engine::Camera> m_UiCamera;
    Engine::Ref<Engine::Image> m_Shield;
    EaseType m_FadeInEaseType = EaseType::easeInOutExpo;
    EaseType m_FadeOutEaseType = EaseType::easeInOutExpo;
    Engine::Color m_ShieldColor{0.0f, 0.0f, 0.0f, 1.0f};  // its alpha is replaced by the fade's

    State GetState() const { return m_State; }
    Engine::Camera* UICamera() const { return m_UiCamera.get(); }
    bool Active() const { return m_Active; }
    void SetActive(bool active);

    // In SHIELD_OFF only: an invisible shield that takes every touch.
    void ShieldOn();
    // As ShieldOn, in the fade colour.
    void ShieldOnColor();
    // In SHIELD_ON only: the shield goes away.
    void ShieldOff();
    void FadeOutScene();
    void FadeInScene();
    void OnFadedOut();
    void OnFadedIn();
    void ActivateBackgroundCamera(bool active);

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;
    void Update() override;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine SetUp();
    void SetShieldColor(Engine::Color color);

    bool m_Active = false;
    State m_State = State::SHIELD_OFF;
    EasingFunction m_FadeInEase = nullptr;
    EasingFunction m_FadeOutEase = nullptr;
    float m_StartAlpha = 0.0f;
    float m_EndAlpha = 0.0f;
};

}  // namespace Zarn::View
