/*
 * Runs one traced line as a state machine driven by CmFixedUpdate, one state method per physics
 * step. The usual path is MoveToStartPos, Up, MovingDown, Down, then Complete and None; lifting
 * the finger early goes through MovingUp back to Up. In Down, travelled time multiplied by speed
 * gives the distance along the path, and `_canEndPath` switches from the line itself to the grace
 * and overshoot phase. Setup must come first, since a step without a line or a pencil does nothing
 * beyond initializing. Reset clears the progress so the next step initializes again.
 */
#include "gameplay/lines/CmFollowPath.h"

#include <cmath>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilControl.h"
#include "platform/audio.h"
#include "platform/format.h"
#include "platform/vibration.h"
#include "services/AudioManager.h"
#include "services/UserSetting.h"

using namespace Engine;
using Vesmer::GameUI::UserSetting;

namespace {

constexpr float MoveToStartTime = 0.3f;
constexpr float PressTime = 0.1f;
constexpr float PressScale = 0.925f;
constexpr float IdleSeconds = 5.0f;
// Written into the idle timer once the idle event has fired. The negative value keeps the event
// from repeating for another 9999 seconds or so, and tells the next press to announce that the
// player is back.
constexpr float IdleFired = -9999.0f;
constexpr int64_t FirstTouchVibrate = 75;
constexpr int64_t PerfectVibrate = 150;
// A closed line ends next to its start.
constexpr float ClosedPathEnd = 0.1f;

// Without a FuncHelper the finger counts as lifted, and so does a finger resting on a UI element,
// so sliding onto a button raises the pencil.
bool Held() {
    FuncHelper* finger = FuncHelper::Instance();
    return finger && finger->FingerHoldThisFrame();
}

bool DownThisFrame() {
    FuncHelper* finger = FuncHelper::Instance();
    return finger && finger->FingerDownThisFrame();
}

// The left and bottom edges are inside, the right and top edges are not; z is ignored.
bool InsideBound(const Rect& r, Vector3 p) {
    return p.x >= r.xMin() && p.x < r.xMin() + r.width && p.y >= r.yMin() && p.y < r.yMin() + r.height;
}

// The rotation about z that turns the object's up axis onto `dir`.
float UpAngle(Vector2 dir) { return std::atan2(-dir.x, dir.y) * Mathf::Rad2Deg; }

}  // namespace

const char* ToString(CmFollowPath::CmState state) {
    switch (state) {
        case CmFollowPath::CmState::None: return "None";
        case CmFollowPath::CmState::MoveToStartPos: return "MoveToStartPos";
        case CmFollowPath::CmState::Down: return "Down";
        case CmFollowPath::CmState::Up: return "Up";
        case CmFollowPath::CmState::MovingDown: return "MovingDown";
        case CmFollowPath::CmState::MovingUp: return "MovingUp";
        case CmFollowPath::CmState::Complete: return "Complete";
    }
    return "?";
}

// With a tolerance of 1 and a step of 0.02 s this gives 2 / 0.02 * 0.99 = 99 units per second, or
// 1.98 units per step against a window 2 wide.
float CmFollowPath::MaxSafeSpeed(float deltaEndDistance, float dt) {
    // The end is found in an open window of 2 x tolerance around the length; a margin keeps
    // the float accumulation of the travelled time from stepping across it.
    return 2.0f * deltaEndDistance / dt * 0.99f;
}

void CmFollowPath::Setup(LinePath* path, float speed, GameplayController* controller) {
    name = path ? path->gameObject()->name() : std::string();
    _path = path;
    _controller = controller;
    _speedFollow = speed;
    if (!path) return;
    const float dt = Time::fixedDeltaTime();
    if (speed * dt >= 2.0f * path->DeltaEndDistance()) {
        const float safe = MaxSafeSpeed(path->DeltaEndDistance(), dt);
        Debug::LogError(Format("Line {0}: speed {1} steps over its end window (tolerance {2}); traced at {3}", name,
                               speed, path->DeltaEndDistance(), safe));
        _speedFollow = safe;
    }
}

void CmFollowPath::Initialized() {
    // Reset clears this flag, so the setup below runs once per attempt at the line.
    if (_initialized) return;
    _initialized = true;
    _soundFlag = false;
    LinePath* path = _path.get();
    _lenghtPath = path && path->Path() ? path->Path()->length() : 0.0f;
    _cmState = CmState::MoveToStartPos;
    if (PencilControl* pencil = PencilControl::Instance()) {
        pencil->gameObject()->SetActive(true);
        Vector3 dd = path ? path->DistanceDelta() : Vector3{};
        Transform* t = pencil->transform();
        Vector3 e = t->eulerAngles();
        // The offset leads from the line to the raised pencil, so its negation points the pencil's
        // up axis back at the line. An offset of (1, 1) gives 135 degrees.
        t->SetEulerAngles({e.x, e.y, UpAngle({-dd.x, -dd.y})});
        _initRotate = t->eulerAngles().z;
        pencil->SetRotateShadow(_initRotate);
    }
    onInitialized();
}

void CmFollowPath::CmFixedUpdate() {
    onFixedUpdate();
    if (!_initialized) {
        Initialized();
        // Tracing starts on the following step, after the listeners of onInitialized have run.
        return;
    }
    if (!_path || !PencilControl::Instance()) return;
    const float dt = Time::fixedDeltaTime();
    switch (_cmState) {
        case CmState::MoveToStartPos: UpdateMoveToStartPos(); break;
        case CmState::Up: UpdateUp(Held(), dt); break;
        case CmState::MovingDown: UpdateMovingDown(); break;
        case CmState::Down: UpdateDown(Held(), dt); break;
        case CmState::MovingUp: UpdateMovingUp(); break;
        case CmState::Complete: UpdateComplete(); break;
        case CmState::None: break;
    }
}

void CmFollowPath::UpdateMoveToStartPos() {
    LinePath* path = _path.get();
    Vector2 start = path->StartPoint();
    Vector2 offset = path->DistanceDelta();
    // The pencil hovers at the start plus the offset, not on the line itself; pressing later
    // removes that offset.
    _moveFlag = PencilControl::Instance()->MoveToPos(start + offset, MoveToStartTime);
    if (_moveFlag) {
        onBeginDraw();
        _cmState = CmState::Up;
        path->ToggleBeginLineAnim(true);
    }
}

void CmFollowPath::UpdateUp(bool held, float dt) {
    if (held) {
        _cmState = CmState::MovingDown;
        Vector2 pencil = PencilControl::Instance()->transform()->position();
        // The target is fixed once per press. Computed anew from the moving pencil on each step,
        // it would keep running ahead of it.
        _moveTarget = pencil - Vector2(_path->DistanceDelta());
        if (_playerNoActiveTimer < 0) onPlayerReActive();
        onChangeState(CmState::MovingDown);
        return;
    }
    _playerNoActiveTimer += dt;
    if (_playerNoActiveTimer > IdleSeconds) {
        onPlayerNoActive();
        _playerNoActiveTimer = IdleFired;
    }
}

void CmFollowPath::UpdateMovingDown() {
    PencilControl* pencil = PencilControl::Instance();
    _moveFlag = pencil->MoveToPos(_moveTarget.value_or(Vector2(pencil->transform()->position())), PressTime);
    pencil->ScaleToTarget(PressScale, PressTime);
    if (_moveFlag) {
        _moveTarget.reset();
        _cmState = CmState::Down;
        onChangeState(CmState::Down);
    }
}

void CmFollowPath::UpdateDown(bool held, float dt) {
    LinePath* path = _path.get();
    PencilControl* pencil = PencilControl::Instance();
    if (!held) {
        // Lifting after the end was reached finishes the line, even from the overshoot path;
        // lifting earlier only pauses it, and the travelled time is kept for the next press.
        if (_canEndPath) {
            _cmState = CmState::Complete;
        } else {
            _cmState = CmState::MovingUp;
            Vector2 at = pencil->transform()->position();
            _moveTarget = at + Vector2(path->DistanceDelta());
            onCancelDraw();
        }
        StopLiningSound();
        return;
    }

    // The markers swap and the phone vibrates on the first lowered step of an attempt only.
    // LinkCmBehavior::Undo reads the same flag to tell a started line from an untouched one.
    if (!_drawSomething) {
        path->ToggleBeginLineAnim(false);
        path->ToggleEndLineAnim(true);
        if (UserSetting::GetSetting(UserSetting::Vibrate)) Vibration::Vibrate(FirstTouchVibrate);
    }
    _drawSomething = true;

    if (_canEndPath) {
        // Grace at the end: the pencil rests until the time here is worth one tolerance of travel,
        // for example 0.2 s at tolerance 1 and speed 5. The time is not cleared afterwards, so the
        // overshoot path is entered about one tolerance along.
        if (_travelSubPathTime * _speedFollow < path->DeltaEndDistance()) {
            _travelSubPathTime += dt;
            return;
        }
        if (onBeginWrongTravel) {
            onBeginWrongTravel();
            // Dropping the listeners makes this a one-time event, as this branch is reached again
            // on each later step.
            onBeginWrongTravel.Clear();
        }
        BezierPathComponent* sub = path->SubPath();
        if (!sub) return;
        Vector3 p = sub->GetPointAtDistance(_travelSubPathTime * _speedFollow, EndOfPathInstruction::Stop);
        // At the edge of the play area the pencil stops and the time stops with it, so it stays
        // there until the finger is lifted.
        if (!_controller || !InsideBound(_controller->_rectBound, p)) return;
        pencil->MoveToPos(Vector2(p));
        onDrawing(Vector3(p.x, p.y, 0));
        _travelSubPathTime += dt;
    } else {
        _travelPathTime += dt;
        float d = _travelPathTime * _speedFollow;
        BezierPathComponent* line = path->Path();
        // For a line of length 10 with tolerance 1, the first step past 9 ends it, and the pencil
        // snaps from there to the end point.
        if (std::fabs(d - _lenghtPath) < path->DeltaEndDistance()) {
            _canEndPath = true;
            path->ToggleEndLineAnim(false);
            d = line && line->isClosed() ? ClosedPathEnd : _lenghtPath;
            if (UserSetting::GetSetting(UserSetting::Vibrate)) Vibration::VibratePop();
        } else if (path->RotateAngle() != 0.0f) {
            // The turn grows with the share of the line covered: with an angle of 90, halfway
            // along adds 45 degrees to the initial rotation.
            float r = _lenghtPath > 0 ? Mathf::Clamp01(d / _lenghtPath) : 1.0f;
            pencil->SetRotate(path->RotateAngle() * r + _initRotate);
        }
        Vector3 p = line ? line->GetPointAtDistance(d, EndOfPathInstruction::Stop) : path->EndPoint();
        onDrawing(Vector3(p.x, p.y, 0));
        pencil->MoveToPos(Vector2(p));
    }

    // The flag is set even when sound is off, so the setting is read once per press and not on
    // each step.
    if (!_soundFlag) {
        if (UserSetting::GetSetting(UserSetting::Sound))
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(_liningSfx, 1.0f, false, true);
        _soundFlag = true;
    }
}

void CmFollowPath::UpdateMovingUp() {
    PencilControl* pencil = PencilControl::Instance();
    _moveFlag = pencil->MoveToPos(_moveTarget.value_or(Vector2(pencil->transform()->position())), PressTime);
    pencil->ScaleToTarget(1.0f, PressTime);
    // A press during the lift turns the pencil around: taking the offset off the raised target
    // gives back the point it left. If the lift also ends in this step, Up wins and a held finger
    // lowers the pencil on the next one.
    if (DownThisFrame()) {
        if (_moveTarget) _moveTarget = *_moveTarget - Vector2(_path->DistanceDelta());
        _cmState = CmState::MovingDown;
    }
    if (_moveFlag) {
        _moveTarget.reset();
        _playerNoActiveTimer = 0;
        _cmState = CmState::Up;
    }
}

void CmFollowPath::UpdateComplete() {
    LinePath* path = _path.get();
    // Leaving the state before the callbacks run keeps the grading to a single time, and a Reset
    // made by a listener is not overwritten.
    _cmState = CmState::None;
    _isComplete = true;
    const float dist = Vector3::Distance(PencilControl::Instance()->transform()->position(), path->EndPoint());
    // Lifting during the grace normally grades as perfect because the pencil still rests at the
    // end; on the overshoot path the distance covered decides.
    const bool perfect = dist < path->DeltaEndDistance();
    if (perfect && UserSetting::GetSetting(UserSetting::Sound))
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx("Done_Line_Perfect", 1.0f, true, false);
    path->onFinishLine(perfect);
    onFinishDraw();
    if (perfect && UserSetting::GetSetting(UserSetting::Vibrate)) Vibration::Vibrate(PerfectVibrate);
}

void CmFollowPath::StopLiningSound() {
    if (!_soundFlag) return;
    if (AudioManager* audio = AudioManager::Instance())
        if (AudioSource* sfx = audio->m_SfxSource.get()) sfx->Stop();
    _soundFlag = false;
}

void CmFollowPath::Reset() {
    onReset();
    if (LinePath* path = _path.get()) path->onReset();
    _canEndPath = false;
    _travelPathTime = 0;
    _travelSubPathTime = 0;
    _cmState = CmState::MoveToStartPos;
    _isComplete = false;
    _initialized = false;
    _drawSomething = false;
    // The looping line sound would otherwise keep playing through the restart.
    StopLiningSound();
}
