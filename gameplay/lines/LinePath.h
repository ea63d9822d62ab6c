#pragma once
// One line of a stage picture: the path the pencil follows, the overshoot path past its end,
// the start and end markers, the tracing tolerances and speed, and the surface the traced line
// is painted into.
#include "gameplay/lines/PaintableObject.h"
#include "platform/bezier.h"
#include "platform/paint.h"
#include "platform/tween.h"

class LinePath : public PaintableObject {
public:
    // Set in the stage template.
    Engine::Ref<Engine::BezierPathComponent> path;
    Engine::Ref<Engine::BezierPathComponent> _subPath;
    float _deltaEndDistance = 1.0f;
    float _followSpeed = 0.0f;
    Engine::Ref<Engine::GameObject> _x;
    Engine::Ref<Engine::GameObject> _o;
    float _dotsDetail = 0.0f;
    float _radiusDelta = 1.0f;
    Engine::Vector3 _distanceDelta{};
    float _rotateAngle = 0.0f;
    Engine::Ref<Engine::PaintManager> ObjectForPaint;
    float _signal_x = 1.0f;
    float _signal_o = 1.5f;
    Engine::Vector3 _startPoint{};
    Engine::Vector3 _endPoint{};
    Engine::Action<bool> onFinishLine;
    Engine::Action<> onReset;

    Engine::BezierPathComponent* Path() const { return path.get(); }
    Engine::BezierPathComponent* SubPath() const { return _subPath.get(); }
    float DeltaEndDistance() const { return _deltaEndDistance; }
    float FollowSpeed() const { return _followSpeed; }
    float DotsDetail() const { return _dotsDetail; }
    float RadiusDelta() const { return _radiusDelta; }
    Engine::Vector3 DistanceDelta() const { return _distanceDelta; }
    void SetDistanceDelta(Engine::Vector3 v) { _distanceDelta = v; }
    float RotateAngle() const { return _rotateAngle; }
    void SetRotateAngle(float a) { _rotateAngle = a; }
    Engine::Vector3 StartPoint() const { return _startPoint; }
    Engine::Vector3 EndPoint() const { return _endPoint; }

    // Pops the start marker up (on) or shrinks it away (off); answers the tween it starts.
    Engine::Tween ToggleBeginLineAnim(bool isOn);
    // The same for the end marker.
    Engine::Tween ToggleEndLineAnim(bool isOn);
    Engine::Vector3 GetPencilAppearPos() const { return _startPoint + _distanceDelta; }

    // Start and end points fixed from the path; the markers placed on them.
    void Awake() override;

private:
    static Engine::Tween ToggleMarker(Engine::GameObject* marker, float shownScale, bool isOn);
};
