/*
 * Runs one full-screen image as a state machine shared by the scene fade and the input shield.
 * With a fade duration set, FadeOutScene starts a tween whose end enters SCENE_LOADING and tells
 * the Manager, and FadeInScene later leads back to SHIELD_OFF. ShieldOn and ShieldOff act only
 * from SHIELD_OFF and SHIELD_ON, so a shield request during a fade or a load changes nothing.
 */
#include "framework/screens/ManagerObject.h"

#include <algorithm>

#include "framework/screens/Controller.h"
#include "framework/screens/DontChangeCanvasCamera.h"
#include "framework/screens/Manager.h"

namespace Zarn::View {

void ManagerObject::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
    Engine::EventSystem* events = Engine::GameObject::FindObjectOfType<Engine::EventSystem>();
    if (!events) {
        Engine::GameObject* go = Engine::GameObject::Create("EventSystem");
        events = go->AddComponent<Engine::EventSystem>();
        go->AddComponent<Engine::StandaloneInputModule>();
    }
    // The resource's own event system already lives under the host.
    if (!events->transform()->parent()) Engine::Object::DontDestroyOnLoad(events->gameObject());
    // Resolved once here, so changing the ease type fields later has no effect on the fades.
    m_FadeInEase = GetEasingFunction(m_FadeInEaseType);
    m_FadeOutEase = GetEasingFunction(m_FadeOutEaseType);
}

void ManagerObject::Start() { StartCoroutine(SetUp()); }

Engine::Routine ManagerObject::SetUp() {
    co_await Engine::NextFrame{};
    if (Engine::EventSystem* events = Engine::EventSystem::current()) {
        // Scale the drag threshold with the screen density.
        const int old = events->pixelDragThreshold;
        // At 320 dpi a threshold of 10 becomes 20. At 120 dpi it comes to 7, and the max below
        // keeps the 10.
        const int scaled = static_cast<int>(Engine::Screen::dpi() * static_cast<float>(old) / 160.0f);
        events->pixelDragThreshold = std::max(old, scaled);
    }
    // Matters when the loop below skips the host's canvas, for example because it carries
    // DontChangeCanvasCamera. A camera already assigned is kept.
    if (Engine::Canvas* own = m_Canvas.get(); own && !own->worldCamera) own->worldCamera = m_UiCamera.get();
    for (Engine::Canvas* canvas : Engine::GameObject::FindObjectsOfType<Engine::Canvas>()) {
        if (canvas->renderMode == Engine::RenderMode::WorldSpace) continue;
        if (canvas->GetComponent<DontChangeCanvasCamera>()) continue;
        canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = m_UiCamera.get();
    }
    co_await Engine::NextFrame{};
    // An early shield goes, unless it is up for a screen still in its show or hide.
    if (!Manager::IsAnyScreenInTransition()) ShieldOff();
}

void ManagerObject::Update() {
    Tweener::Update();  // the fade runs on real time, whatever the time scale
    // Comes before the key check, so the back key is judged by this frame's shield and not by the
    // last one's.
    Manager::RefreshShield();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !Manager::IsActiveShield())
        if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

void ManagerObject::SetActive(bool active) {
    m_Active = active;
    if (Engine::Image* shield = m_Shield.get()) shield->gameObject()->SetActive(active);
}

void ManagerObject::SetShieldColor(Engine::Color color) {
    if (Engine::Image* shield = m_Shield.get()) shield->color = color;
}

void ManagerObject::ShieldOn() {
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    // Overwrites the colour that a fade or ShieldOnColor left on the image.
    SetShieldColor({0.0f, 0.0f, 0.0f, 0.0f});
}

void ManagerObject::ShieldOnColor() {
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldColor(m_ShieldColor);
}

void ManagerObject::ShieldOff() {
    if (m_State != State::SHIELD_ON) return;
    m_State = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::FadeOutScene() {
    if (Manager::SceneFadeDuration() == 0.0f) {
        OnFadedOut();
        ShieldOn();  // no effect: the state is now SCENE_LOADING
        return;
    }
    // No state is checked here: a fade takes over a shield that is already up, and a later
    // ShieldOff then leaves the image alone because the state is no longer SHIELD_ON.
    SetActive(true);
    m_StartAlpha = 0.0f;
    m_EndAlpha = 1.0f;
    m_AnimationDuration = Manager::SceneFadeDuration();
    Play();
    m_State = State::SHIELD_FADE_OUT;
}

void ManagerObject::FadeInScene() {
    if (Manager::SceneFadeDuration() != 0.0f) {
        SetActive(true);
        m_StartAlpha = 1.0f;
        m_EndAlpha = 0.0f;
        m_AnimationDuration = Manager::SceneFadeDuration();
        Play();
        m_State = State::SHIELD_FADE_IN;
        return;
    }
    // Without a fade a host in SCENE_LOADING stays in it, and no OnFadedIn follows.
    ShieldOff();
}

void ManagerObject::ApplyProgress(float progress) {
    EasingFunction ease = m_State == State::SHIELD_FADE_IN ? m_FadeInEase : m_FadeOutEase;
    // Covers a fade that runs before Awake has resolved the easings.
    if (!ease) ease = GetEasingFunction(EaseType::easeInOutExpo);
    const float alpha = ease(m_StartAlpha, m_EndAlpha, progress);
    SetShieldColor({m_ShieldColor.r, m_ShieldColor.g, m_ShieldColor.b, alpha});
}

void ManagerObject::OnEndAnimation() {
    // The else matters: OnFadedOut changes the state and calls the Manager, and a separate second
    // test could take a fade-in begun during that call for one that has ended.
    if (m_State == State::SHIELD_FADE_OUT)
        OnFadedOut();
    else if (m_State == State::SHIELD_FADE_IN)
        OnFadedIn();
}

void ManagerObject::OnFadedOut() {
    m_State = State::SCENE_LOADING;  // the shield stays up and opaque while the scene loads
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn() {
    // State and image are settled before the Manager is told, so a shield or fade it requests in
    // response is not undone here.
    m_State = State::SHIELD_OFF;
    SetActive(false);
    Manager::OnFadedIn();
}

void ManagerObject::ActivateBackgroundCamera(bool active) {
    if (Engine::Camera* bg = m_BgCamera.get()) bg->gameObject()->SetActive(active);
}

}  // namespace Zarn::View
