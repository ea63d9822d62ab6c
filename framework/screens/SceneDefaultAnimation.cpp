/*
 * Animates a screen's content between a hidden and a shown pose by alpha, scale or anchored
 * position. Show and Hide store the two poses in m_Start and m_End, set m_State and start the
 * inherited tween; its updates come back through ApplyProgress, and OnEndAnimation tells the
 * manager which of the two has finished. HideBeforeShowing sets the same hidden pose earlier, so
 * the content isn't seen in place while the show waits.
 */
#include "framework/screens/SceneDefaultAnimation.h"

#include "framework/screens/Manager.h"

namespace Zarn::View {

namespace {
constexpr float kFallbackDuration = 0.283f;
}

void SceneDefaultAnimation::Awake() {
    if (!Engine::Application::isPlaying()) return;
    const float duration = Manager::SceneAnimationDuration();
    // A duration of zero or less from the manager counts as unset here and gives way to the
    // fallback.
    m_AnimationDuration = duration > 0.0f ? duration : kFallbackDuration;
    m_ShowEase = GetEasingFunction(m_ShowEaseType);
    m_HideEase = GetEasingFunction(m_HideEaseType);
}

Engine::RectTransform* SceneDefaultAnimation::RectTransform() {
    if (!m_LookedUp) {
        // Set even when a lookup finds nothing, so a missing component stays null and isn't
        // searched for again; a canvas or group added after the first call goes unnoticed.
        m_LookedUp = true;
        m_RectTransform = dynamic_cast<Engine::RectTransform*>(transform());
        if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) m_CanvasRectTransform = canvas->rectTransform();
        m_CanvasGroup = GetComponent<Engine::CanvasGroup>();
    }
    return m_RectTransform.get();
}

Engine::RectTransform* SceneDefaultAnimation::CanvasRectTransform() {
    // Called for its side effect: it fills all three references on first use.
    RectTransform();
    return m_CanvasRectTransform.get();
}

Engine::CanvasGroup* SceneDefaultAnimation::CanvasGroup() {
    RectTransform();
    return m_CanvasGroup.get();
}

float SceneDefaultAnimation::ScreenHeight() {
    if (Engine::RectTransform* canvas = CanvasRectTransform()) return canvas->rect().height;
    return static_cast<float>(Engine::Screen::height());
}

float SceneDefaultAnimation::ScreenWidth() {
    if (Engine::RectTransform* canvas = CanvasRectTransform()) return canvas->rect().width;
    return static_cast<float>(Engine::Screen::width());
}

void SceneDefaultAnimation::HideBeforeShowing() {
    Engine::RectTransform* rect = RectTransform();
    switch (m_AnimationType) {
        case AnimationType::Fade:
            if (Engine::CanvasGroup* group = CanvasGroup()) group->alpha = 0.0f;
            break;
        case AnimationType::Scale: transform()->SetLocalScale({0.0f, 0.0f, 0.0f}); break;
        case AnimationType::SlideFromBottom:
            if (rect) rect->SetAnchoredPosition({0.0f, -ScreenHeight()});
            break;
        case AnimationType::SlideFromTop:
            if (rect) rect->SetAnchoredPosition({0.0f, ScreenHeight()});
            break;
        case AnimationType::SlideFromLeft:
            if (rect) rect->SetAnchoredPosition({-ScreenWidth(), rect->anchoredPosition().y});
            break;
        case AnimationType::SlideFromRight:
            if (rect) rect->SetAnchoredPosition({ScreenWidth(), rect->anchoredPosition().y});
            break;
        case AnimationType::None: break;
    }
}

// For fade and scale the pair holds plain factors, 0 hidden and 1 shown; for slides it holds
// anchored positions. On a canvas 1080 wide with the content at y 40, SlideFromRight gives hidden
// (1080, 40) and shown (0, 40).
void SceneDefaultAnimation::Poses(Engine::Vector2& hidden, Engine::Vector2& shown) {
    Engine::RectTransform* rect = RectTransform();
    const float y = rect ? rect->anchoredPosition().y : 0.0f;
    switch (m_AnimationType) {
        case AnimationType::None:
        case AnimationType::Fade:
        case AnimationType::Scale:
            hidden = {0.0f, 0.0f};
            shown = {1.0f, 1.0f};
            break;
        case AnimationType::SlideFromBottom:
            hidden = {0.0f, -ScreenHeight()};
            shown = {0.0f, 0.0f};
            break;
        case AnimationType::SlideFromTop:
            hidden = {0.0f, ScreenHeight()};
            shown = {0.0f, 0.0f};
            break;
        case AnimationType::SlideFromLeft:
            hidden = {-ScreenWidth(), y};
            shown = {0.0f, y};
            break;
        case AnimationType::SlideFromRight:
            hidden = {ScreenWidth(), y};
            shown = {0.0f, y};
            break;
    }
}

void SceneDefaultAnimation::Show() {
    if (m_AnimationType == AnimationType::None) {
        OnShown();
        return;
    }
    Poses(m_Start, m_End);
    m_State = State::SHOW;
    Play();
}

void SceneDefaultAnimation::Hide() {
    if (m_AnimationType == AnimationType::None) {
        OnHidden();
        return;
    }
    // The arguments are swapped against Show, so the tween starts at the shown pose and ends at
    // the hidden one.
    Poses(m_End, m_Start);
    m_State = State::HIDE;
    Play();
}

void SceneDefaultAnimation::ApplyProgress(float progress) {
    EasingFunction ease = m_State == State::SHOW ? m_ShowEase : m_HideEase;
    // Awake leaves both curves null outside play mode, so the curve is looked up here when needed.
    if (!ease) ease = GetEasingFunction(m_State == State::SHOW ? m_ShowEaseType : m_HideEaseType);
    const Engine::Vector2 value{ease(m_Start.x, m_End.x, progress), ease(m_Start.y, m_End.y, progress)};
    switch (m_AnimationType) {
        case AnimationType::Fade:
            if (Engine::CanvasGroup* group = CanvasGroup()) group->alpha = value.x;
            break;
        // z returns to 1 here after HideBeforeShowing has set it to 0.
        case AnimationType::Scale: transform()->SetLocalScale({value.x, value.y, 1.0f}); break;
        case AnimationType::SlideFromBottom:
        case AnimationType::SlideFromTop:
        case AnimationType::SlideFromLeft:
        case AnimationType::SlideFromRight:
            if (Engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition(value);
            break;
        case AnimationType::None: break;
    }
}

void SceneDefaultAnimation::OnEndAnimation() {
    // The state is copied and reset before the report, so a Show or Hide started from within it
    // isn't overwritten with IDLE.
    const State ended = m_State;
    m_State = State::IDLE;
    if (ended == State::HIDE)
        OnHidden();
    else if (ended == State::SHOW)
        OnShown();
}

}  // namespace Zarn::View
