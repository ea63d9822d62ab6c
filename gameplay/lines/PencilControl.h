#pragma once
// The one pencil of the gameplay screen: a 2D body that the drawing steps move to a point in a
// fixed time, slide along a line or steer with a velocity, and the skin of the equipped pencil
// item tinted with the picked palette entry.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/GameEvent.h"
#include "framework/core/MMEventListener.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/lines/Pattern.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

class GameplayController;
class PencilColor;
class PencilFollowFinger;
class PencilFollowPath;
class PencilPaint;

class PencilControl : public Engine::Component,
                      public MMEventListener<GameEvent>,
                      public MMEventListener<SegmentFillTextureEvent> {
public:
    static PencilControl* Instance() { return _instance.get(); }

    // Scene wiring.
    Engine::Ref<GameplayController> _controller;
    Engine::Ref<PencilFollowPath> _followPath;
    Engine::Ref<PencilFollowFinger> _followFinger;
    Engine::Ref<::PencilPaint> _pencilPaint;
    Engine::Ref<Engine::Rigidbody2D> _rigi;
    float _thresholdChangeVel = 5.0f;

    PencilFollowPath* FollowPath() const { return _followPath.get(); }
    PencilFollowFinger* FollowFinger() const { return _followFinger.get(); }
    ::PencilPaint* PencilPaint() const { return _pencilPaint.get(); }
    const Pattern& CurrentPattern() const { return _pattern; }
    PencilColor* CurrentPencil() const { return _currentPencil.get(); }

    // One step of a timed straight move to `pos`; true on the step that arrives.
    bool MoveToPos(Engine::Vector2 pos, float time);
    // One step of a timed uniform scaling of the skin to `target`; true on the step that arrives.
    bool ScaleToTarget(float target, float time);
    // The body goes to `pos` at the next physics step.
    void MoveToPos(Engine::Vector2 pos);
    // The velocity toward `dir`, its speed changed by at most `_thresholdChangeVel` per call.
    void MoveAlongDirection(Engine::Vector2 dir);
    void SetRotate(float angle);
    void SetRotateShadow(float angle);
    void PlayAnim(float dir);
    void ChangePattern(const Pattern& pattern);
    // Shows the skin of the equipped pencil item.
    void RefreshPencil();

    void OnMMEvent(GameEvent e) override;
    void OnMMEvent(SegmentFillTextureEvent e) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<PencilControl> _instance;
    std::map<std::string, std::shared_ptr<Engine::Prefab>> pencilPrefabs;
    float _timer = 0.0f;
    float _timerScale = 0.0f;
    std::optional<Engine::Vector3> _cachePos;
    std::optional<float> _cacheScale;
    Pattern _pattern;
    Engine::Ref<PencilColor> _currentPencil;
    bool _subscribed = false;
};
