#pragma once
// A state player: named states, each a clip with a speed and a loop flag, played by name or by
// hash. Enabling the animator enters its default state (or the state asked for while it was
// disabled) from the start. Like the clip player it advances after Update, before LateUpdate,
// on game time unless `updateMode` is UnscaledTime. A state that does not loop holds its last
// pose at its end, or goes on to its `next` state when it has one.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace Engine {

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state that only takes time
    float speed = 1;
    bool loop = false;
    float length = 0;  // 0: the clip's length
    std::string next;  // state entered when this one (not looping) ends; empty: hold
};

class AnimatorController {
public:
    std::string name;
    std::string defaultState;  // empty: the first state
    AnimatorStateDef& AddState(AnimatorStateDef state);
    const AnimatorStateDef* Find(int hash) const;
    const AnimatorStateDef* Find(const std::string& name) const;
    int IndexOf(const std::string& name) const;  // -1 when absent
    const std::vector<AnimatorStateDef>& states() const { return m_States; }

private:
    std::vector<AnimatorStateDef> m_States;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  // whole part: loops played; 1 or more: a one-shot state has ended
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& name) const;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static int StringToHash(const std::string& name);

    // Enters the state at `normalizedTime` (from its start by default). An unknown state
    // logs a warning and changes nothing. `layer` is accepted for the usual call shape; there is
    // one layer.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;
    // The current state does not loop and has reached its end.
    bool IsCurrentStateFinished() const;
    const std::string& currentStateName() const;

    // One step of `dt` seconds (the frame loop calls it with the frame's delta).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // States by index into the controller's list (stable while states are added).
    int m_Current = -1;
    int m_Pending = -1;  // asked for while disabled
    float m_PendingTime = 0;
    double m_Time = 0;  // seconds into the current state
    const AnimatorStateDef* Current() const;
    void Enter(int index, float normalizedTime);
    float StateLength(const AnimatorStateDef& s) const;
    void Pose();
};

}  // namespace Engine
