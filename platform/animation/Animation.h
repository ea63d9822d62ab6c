#pragma once
// The clip player: named clips, each with a playback state (time, speed, weight, wrap mode,
// enabled). Enabled states advance once per frame, after Update and before LateUpdate, on game
// time (or real time when `useUnscaledTime` is set), and pose the object. A state that plays
// once stops at its end with its last pose applied.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace Engine {

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

class Animation;

class AnimationClipState {
public:
    const std::string& name() const { return m_Name; }
    const std::shared_ptr<AnimationClip>& clip() const { return m_Clip; }
    float length() const { return m_Clip ? m_Clip->length() : 0.0f; }

    float time = 0;  // seconds into the clip (grows past the length while looping)
    float speed = 1;
    float weight = 1;
    bool enabled = false;                   // an enabled state is playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

    float normalizedTime() const;
    void SetNormalizedTime(float t);
    WrapMode EffectiveWrapMode() const;

private:
    friend class Animation;
    std::string m_Name;
    std::shared_ptr<AnimationClip> m_Clip;
};

class Animation : public Component {
public:
    // The clip played at start when `playAutomatically` is set.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    bool useUnscaledTime = false;
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) the clip under `name` (the clip's own name when empty).
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = "");
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_States.size()); }
    AnimationClipState* operator[](const std::string& name) { return GetState(name); }
    AnimationClipState* GetState(const std::string& name);

    // Plays the named clip from its start and stops the others; false when there is none.
    bool Play(const std::string& name);
    bool Play();  // the default clip
    void Stop();  // every state: disabled and rewound
    void Stop(const std::string& name);
    // Poses the object at the current time of every enabled state, now.
    void Sample();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // One step of `dt` seconds (the frame loop calls it with the frame's delta).
    void Advance(float dt);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<AnimationClipState>> m_States;
    void Apply(const AnimationClipState& s);
};

}  // namespace Engine
