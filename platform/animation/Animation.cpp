/*
 * Moves named clips along and poses the object with them. Awake registers a callback that runs
 * Advance each frame; Advance moves the playhead of enabled states and hands each to Apply, which
 * wraps the time just before sampling. The `enabled` flag is what Play and Stop switch, and what
 * Advance, Sample and the playing queries read. States are sampled in the order they were added.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/Stepper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// Frame deltas summed in float: a clip ends on the frame its length is reached, not one later.
constexpr float kEndSlack = 1e-5f;
}  // namespace

// A looping playhead is not wrapped here: 3 s into a 2 s clip gives 1.5. A state with no length
// gives 0 instead of dividing by zero.
float AnimationClipState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.0f;
}

void AnimationClipState::SetNormalizedTime(float t) { time = t * length(); }

// The state's mode wins over the clip's, and Once is the fallback, so the result is never Default.
WrapMode AnimationClipState::EffectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (m_Clip && m_Clip->wrapMode != WrapMode::Default) return m_Clip->wrapMode;
    return WrapMode::Once;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    const std::string key = name.empty() ? c->name : name;
    for (auto& s : m_States)
        if (s->m_Name == key) {
            // Only the clip is swapped: time, speed and `enabled` carry on, and pointers from
            // GetState stay valid.
            s->m_Clip = std::move(c);
            return;
        }
    auto s = std::make_unique<AnimationClipState>();
    s->m_Name = key;
    s->m_Clip = std::move(c);
    // Copied once, so later changes to the component's wrap mode don't reach existing states.
    s->wrapMode = wrapMode;
    m_States.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(m_States, [&](const std::unique_ptr<AnimationClipState>& s) { return s->m_Name == name; });
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    for (auto& s : m_States)
        if (s->m_Name == name) return s->m_Clip.get();
    return nullptr;
}

AnimationClipState* Animation::GetState(const std::string& name) {
    for (auto& s : m_States)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationClipState* target = GetState(name);
    if (!target) return false;
    for (auto& s : m_States)
        if (s.get() != target) s->enabled = false;
    // No pose is written here; the object changes at the next Advance or Sample.
    target->time = 0;
    target->enabled = true;
    return true;
}

bool Animation::Play() {
    if (!clip) return false;
    // Matched by clip pointer, so a clip added under another name plays under that name.
    for (auto& s : m_States)
        if (s->m_Clip == clip) return Play(s->m_Name);
    AddClip(clip);
    return Play(clip->name);
}

void Animation::Stop() {
    for (auto& s : m_States) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationClipState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Apply(const AnimationClipState& s) {
    if (!s.m_Clip || !gameObject()) return;
    s.m_Clip->SampleAnimation(gameObject(), WrapClipTime(s.time, s.length(), s.EffectiveWrapMode()));
}

void Animation::Sample() {
    for (auto& s : m_States)
        if (s->enabled) Apply(*s);
}

bool Animation::isPlaying() const {
    for (auto& s : m_States)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : m_States)
        if (s->m_Name == name) return s->enabled;
    return false;
}

void Animation::Advance(float dt) {
    for (size_t i = 0; i < m_States.size(); ++i) {
        // Indexing and heap-held states keep `s` valid if a custom setter adds a clip during
        // Apply.
        AnimationClipState& s = *m_States[i];
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        const float len = s.length();
        const WrapMode mode = s.EffectiveWrapMode();
        const bool ends = mode == WrapMode::Once || mode == WrapMode::Default;
        // With length 1 and speed 1, a time of 0.999995 already ends the state; backward play ends
        // near 0.
        if (ends && (s.speed >= 0 ? s.time >= len - kEndSlack : s.time <= kEndSlack)) {
            s.time = s.speed >= 0 ? len : 0.0f;
            Apply(s);
            s.enabled = false;
            continue;
        }
        Apply(s);
    }
}

void Animation::Awake() {
    detail::AnimationStepper::Add(this, [](Component* c) {
        auto* a = static_cast<Animation*>(c);
        a->Advance(a->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void Animation::Start() {
    // A clip already started by other code is not restarted. Sample then shows the first pose
    // without waiting for a step.
    if (playAutomatically && clip && !isPlaying()) {
        Play();
        Sample();
    }
}

void Animation::OnDestroy() { detail::AnimationStepper::Remove(this); }

}  // namespace Engine
