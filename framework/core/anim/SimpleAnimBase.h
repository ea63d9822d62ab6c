#pragma once
// Shows and hides one UI element with a single tween. Placed on the element; by default the
// element is hidden at once when the component is created and animates in when it starts.
#include <functional>

#include "platform/engine.h"
#include "platform/tween.h"

namespace Korvalen::SimpleAnimation {

enum class TimeTriggerAnim : int { NotSet = 0, OnEnable = 1, OnStart = 2 };

class SimpleAnimBase : public Engine::Component {
public:
    Engine::Ease showEase = Engine::Ease::Unset;
    Engine::Ease hideEase = Engine::Ease::Unset;
    bool advancedSetting = true;
    float timeDuration = 0.385f;  // 0 or less plays in 0.1 s
    float timeDelay = 0.0f;       // before a show; 0 or less: none
    TimeTriggerAnim triggerAnim = TimeTriggerAnim::OnStart;
    bool hideOnAwake = true;
    bool ignoreTimeScale = false;  // true: real time; false: scaled game time

    float TimeDuration() const { return timeDuration; }
    void SetTimeDuration(float v) { timeDuration = v; }
    float TimeDelay() const { return timeDelay; }
    void SetTimeDelay(float v) { timeDelay = v; }

    // Without a completion action.
    virtual void Show(bool immediately) { Show(nullptr, immediately); }
    virtual void Show(std::function<void()> onEndStart, bool immediately) {}
    virtual void Hide(bool immediately) { Hide(nullptr, immediately); }
    virtual void Hide(std::function<void()> onEndHide, bool immediately) {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;

protected:
    // Finds what the kind animates; runs before the hide on creation.
    virtual void OnCreated() {}
    float EffectiveDuration() const { return timeDuration <= 0.0f ? 0.1f : timeDuration; }
    float EffectiveDelay() const { return timeDelay <= 0.0f ? 0.0f : timeDelay; }
    // Applies the common set-up of a show (delay) or a hide (none) and the completion action.
    Engine::Tween& Configure(Engine::Tween& tween, bool show, std::function<void()> onEnd);
};

}  // namespace Korvalen::SimpleAnimation
