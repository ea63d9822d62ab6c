/*
 * Fixes a line's end points from its path when it wakes, and animates the markers that stand on
 * them.
 */
#include "gameplay/lines/LinePath.h"

using namespace Engine;

void LinePath::Awake() {
    if (BezierPathComponent* p = path.get()) {
        _startPoint = p->GetPointAtTime(0.0f, EndOfPathInstruction::Loop);
        _endPoint = p->GetPointAtTime(1.0f, EndOfPathInstruction::Stop);
    } else {
        Debug::LogError("LinePath " + name() + ": no path");
    }
    if (GameObject* x = _x.get()) x->transform()->SetPosition(_startPoint);
    if (GameObject* o = _o.get()) o->transform()->SetPosition(_endPoint);
}

Tween LinePath::ToggleMarker(GameObject* marker, float shownScale, bool isOn) {
    // A line without this marker gets an empty tween.
    if (!marker) return {};
    Transform* t = marker->transform();
    // Stops a tween still running on the marker, so that quick toggles do not fight over its
    // scale.
    Tweens::KillTarget(t);
    if (isOn) {
        t->SetLocalScale(Vector3::zero());
        return Tweens::Scale(t, shownScale, 0.3f).SetEase(Ease::OutBack);
    }
    // Shrinking starts from full size, whatever scale the stopped tween had left.
    t->SetLocalScale(Vector3::one() * shownScale);
    return Tweens::Scale(t, 0.0f, 0.3f).SetEase(Ease::InBack);
}

Tween LinePath::ToggleBeginLineAnim(bool isOn) { return ToggleMarker(_x.get(), _signal_x, isOn); }

Tween LinePath::ToggleEndLineAnim(bool isOn) { return ToggleMarker(_o.get(), _signal_o, isOn); }
