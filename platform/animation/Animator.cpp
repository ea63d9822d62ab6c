/*
 * Runs one state at a time from a controller's list, moving its playhead each frame, posing the
 * object from the state's clip and passing to the named next state at the end. Play and OnEnable
 * go through Enter, which sets the state and time and poses at once; Advance then carries on from
 * there. The current state is kept as an index into the controller, and Current turns it into a
 * definition or null, which the other methods check before use.
 */
#include "platform/animation/Animator.h"

#include <cstdint>

#include "platform/animation/Stepper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// A state ends on the frame its length is reached, whatever the rounding of the frame deltas.
constexpr double kEndSlack = 1e-5;
}  // namespace

// A state of the same name is replaced in place, so indices stay valid. The returned reference
// lasts only until another state is added, since the vector may move.
AnimatorStateDef& AnimatorController::AddState(AnimatorStateDef state) {
    for (auto& s : m_States)
        if (s.name == state.name) {
            s = std::move(state);
            return s;
        }
    m_States.push_back(std::move(state));
    return m_States.back();
}

const AnimatorStateDef* AnimatorController::Find(int hash) const {
    for (auto& s : m_States)
        if (Animator::StringToHash(s.name) == hash) return &s;
    return nullptr;
}

const AnimatorStateDef* AnimatorController::Find(const std::string& name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_States[i];
}

int AnimatorController::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorStateInfo::IsName(const std::string& name) const { return Animator::StringToHash(name) == shortNameHash; }

int Animator::StringToHash(const std::string& name) {
    // 32-bit FNV-1a: stable across runs and builds.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps non-ASCII names from hashing differently where char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// An explicit length wins over the clip's, which also lets a state without a clip last for a set
// time.
float Animator::StateLength(const AnimatorStateDef& s) const {
    if (s.length > 0) return s.length;
    return s.clip ? s.clip->length() : 0.0f;
}

const AnimatorStateDef* Animator::Current() const {
    if (!runtimeAnimatorController || m_Current < 0) return nullptr;
    const auto& states = runtimeAnimatorController->states();
    // Checked on every call, so a controller with fewer states yields null rather than an index
    // past the end.
    return m_Current < static_cast<int>(states.size()) ? &states[m_Current] : nullptr;
}

void Animator::Enter(int index, float normalizedTime) {
    m_Current = index;
    const AnimatorStateDef* s = Current();
    m_Time = s ? normalizedTime * StateLength(*s) : 0.0f;
    Pose();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const int index = runtimeAnimatorController ? runtimeAnimatorController->IndexOf(stateName) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator on " + name() + " has no state \"" + stateName + "\"");
        return;
    }
    // An inactive animator only remembers the request, and OnEnable enters it later. A second call
    // before then replaces the first.
    if (!isActiveAndEnabled()) {
        m_Pending = index;
        m_PendingTime = normalizedTime;
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const AnimatorStateDef* s = runtimeAnimatorController ? runtimeAnimatorController->Find(stateNameHash) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on " + name() + " has no state with hash " + std::to_string(stateNameHash));
        return;
    }
    // Going through the name keeps the deferral for inactive animators in one place.
    Play(s->name, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorStateDef* s = Current();
    if (!s) return info;
    info.shortNameHash = StringToHash(s->name);
    info.length = StateLength(*s);
    // Time is not wrapped for looping states, so 2.5 means halfway through the third pass. A state
    // of zero length reports 1, as if complete.
    info.normalizedTime = info.length > 0 ? static_cast<float>(m_Time / info.length) : 1.0f;
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    return runtimeAnimatorController && runtimeAnimatorController->Find(stateHash) != nullptr;
}

bool Animator::IsCurrentStateFinished() const {
    const AnimatorStateDef* s = Current();
    return s && !s->loop && m_Time >= StateLength(*s) - kEndSlack;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid when there is no current state.
    static const std::string kNone;
    const AnimatorStateDef* s = Current();
    return s ? s->name : kNone;
}

void Animator::Pose() {
    const AnimatorStateDef* s = Current();
    if (!s || !s->clip || !gameObject()) return;
    const float len = StateLength(*s);
    // Within the slack the time snaps to the exact length, so the last key's value is reached.
    const float t = m_Time >= len - kEndSlack && !s->loop ? len : static_cast<float>(m_Time);
    s->clip->SampleAnimation(gameObject(), WrapClipTime(t, len, s->loop ? WrapMode::Loop : WrapMode::Once));
}

void Animator::Advance(float dt) {
    const AnimatorStateDef* s = Current();
    if (!s) return;
    const float len = StateLength(*s);
    // Taken before time moves, to tell the step that reaches the end, which must still pose, from
    // later ones that need not.
    const bool wasFinished = !s->loop && m_Time >= len - kEndSlack;
    m_Time += static_cast<double>(dt) * speed * s->speed;
    if (m_Time < 0) m_Time = 0;
    if (!s->loop && m_Time >= len - kEndSlack) {
        const int next = s->next.empty() ? -1 : runtimeAnimatorController->IndexOf(s->next);
        if (next >= 0) {
            // The excess carries over so that chained states lose no time: a state of length 0.5
            // that reaches 0.51 starts the next at 0.01. At most one change happens per step, even
            // if the excess exceeds the next state's length.
            const double overflow = m_Time > len ? m_Time - len : 0.0;
            Pose();  // the ending state's last pose first
            m_Current = next;
            m_Time = overflow;
            Pose();
            return;
        }
        if (wasFinished) return;  // holding the end pose
    }
    Pose();
}

void Animator::Awake() {
    detail::AnimationStepper::Add(this, [](Component* c) {
        auto* a = static_cast<Animator*>(c);
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void Animator::OnEnable() {
    if (!runtimeAnimatorController) return;
    if (m_Pending >= 0) {
        const int s = m_Pending;
        // Cleared so that the next enable starts the default state instead of repeating this
        // request.
        m_Pending = -1;
        Enter(s, m_PendingTime);
        return;
    }
    const auto& ctl = *runtimeAnimatorController;
    // Without a pending request, enabling restarts from time 0. An empty default name means the
    // first state; an unknown name or an empty controller gives -1, which leaves no current state.
    Enter(ctl.defaultState.empty() ? (ctl.states().empty() ? -1 : 0) : ctl.IndexOf(ctl.defaultState), 0);
}

void Animator::OnDestroy() { detail::AnimationStepper::Remove(this); }

}  // namespace Engine
