/*
 * Plays the show and hide clips by setting their time by hand from the real-time clock, so the
 * game's time scale does not affect them. StartClip arms a clip; Update advances it, leaves the
 * end pose for one frame and then reports through OnShown or OnHidden.
 */
#include "framework/screens/SceneLegacyAnimation.h"

#include "framework/screens/Manager.h"

namespace Zarn::View {

Engine::Animation* SceneLegacyAnimation::Animation() {
    // The flag remembers a failed lookup too, so a player added after the first call is not found.
    if (!m_AnimationLookedUp) {
        m_Animation = GetComponent<Engine::Animation>();
        m_AnimationLookedUp = true;
    }
    return m_Animation.get();
}

void SceneLegacyAnimation::Awake() {
    if (!Engine::Application::isPlaying()) return;
    const float duration = Manager::SceneAnimationDuration();
    Engine::Animation* player = Animation();
    // A zero duration cannot be divided by, so the clips then keep their own speed. Otherwise a
    // 0.5 s clip with a duration of 0.25 s gets speed 2.
    if (duration <= 0.0f || !player) return;
    // Each clip plays in the manager's animation time.
    for (const std::string* name : {&m_ShowAnimName, &m_HideAnimName})
        if (Engine::AnimationClipState* state = player->GetState(*name)) state->speed = state->length() / duration;
}

void SceneLegacyAnimation::HideBeforeShowing() {
    Engine::Animation* player = Animation();
    if (!player || !player->Play(m_ShowAnimName)) return;
    if (Engine::AnimationClipState* state = player->GetState(m_ShowAnimName)) state->time = 0.0f;
    // Applies the pose at time 0 at once, without waiting for the player's own update.
    player->Sample();
    player->Stop();
}

void SceneLegacyAnimation::Show() { StartClip(m_ShowAnimName); }
void SceneLegacyAnimation::Hide() { StartClip(m_HideAnimName); }

void SceneLegacyAnimation::StartClip(const std::string& name) {
    Engine::Animation* player = Animation();
    Engine::AnimationClipState* state = player ? player->GetState(name) : nullptr;
    if (!state) {
        // Without its clip the screen would never report and the input shield would stay up.
        Engine::Debug::LogError("Screen animation has no clip \"" + name + "\"");
        if (name == m_ShowAnimName)
            OnShown();
        else
            OnHidden();
        return;
    }
    m_CurrClipName = name;
    m_CurrState = state;
    m_AccumTime = 0.0f;
    state->weight = 1.0f;
    state->blendMode = Engine::AnimationBlendMode::Blend;
    state->wrapMode = Engine::WrapMode::Once;
    state->SetNormalizedTime(0.0f);
    state->enabled = true;
    m_IsPlayingLegacyAnim = true;
    m_IsEndAnim = false;
}

void SceneLegacyAnimation::Update() {
    SceneAnimation::Update();
    const float now = Engine::Time::realtimeSinceStartup();
    // Measured while idle as well, so a clip's first step covers one frame and not the whole time
    // since the last clip.
    m_DeltaTime = now - m_TimeAtLastFrame;
    m_TimeAtLastFrame = m_TimeAtCurrentFrame = now;
    if (!m_IsPlayingLegacyAnim || !m_CurrState) return;
    if (!m_IsEndAnim) {
        const float length = m_CurrState->length();
        // With length 0.5, speed 2 and a 0.05 s frame this adds 0.1, a normalized step of 0.2.
        m_AccumTime += m_DeltaTime * m_CurrState->speed;
        if (m_AccumTime >= length) {
            m_AccumTime = length;
            m_IsEndAnim = true;
        }
        m_CurrState->SetNormalizedTime(length > 0.0f ? m_AccumTime / length : 1.0f);
        return;
    }
    // The frame after the end.
    m_CurrState->enabled = false;
    // Cleared before the report, so a clip started from within OnShown or OnHidden is not wiped
    // out afterwards.
    m_IsPlayingLegacyAnim = false;
    m_CurrState = nullptr;
    if (m_CurrClipName == m_ShowAnimName)
        OnShown();
    else if (m_CurrClipName == m_HideAnimName)
        OnHidden();
}

}  // namespace Zarn::View
