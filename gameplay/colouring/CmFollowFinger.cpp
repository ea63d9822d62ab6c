/*
 * Runs one segment's colouring as a state machine advanced by CmFixedUpdate. The first tick only
 * initialises the step; later ticks dispatch on _cmState, from waiting for a pick through moving
 * and painting to completion. Palette and confirm events arrive through OnMMEvent and leave a
 * pattern or a state behind for a later tick to act on. The callbacks carry the effects on camera,
 * palette and paint, so their order relative to the flag changes matters. Reset makes the step
 * uninitialised again, and the next tick starts it afresh.
 */
#include "gameplay/colouring/CmFollowFinger.h"

#include <algorithm>

#include "framework/core/MMEventManager.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/gamescreen/AdsWrapper.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "platform/audio.h"
#include "platform/format.h"
#include "platform/vibration.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/UserSetting.h"

using namespace Engine;
using Vesmer::GameUI::UserSetting;

namespace {
constexpr float MoveToStartTime = 0.3f;
constexpr int64_t FirstTouchVibrate = 75;
constexpr float RotateMargin = 5.0f;
}  // namespace

const char* ToString(CmFollowFinger::CmState state) {
    switch (state) {
        case CmFollowFinger::CmState::None: return "None";
        case CmFollowFinger::CmState::WaitForPickColor: return "WaitForPickColor";
        case CmFollowFinger::CmState::MoveToStartPos: return "MoveToStartPos";
        case CmFollowFinger::CmState::Painting: return "Painting";
        case CmFollowFinger::CmState::Complete: return "Complete";
    }
    return "?";
}

CmFollowFinger::~CmFollowFinger() { Unsubscribe(); }

void CmFollowFinger::Setup(SegmentFillTexture* segment, PencilFollowFinger* followFinger, int stageID) {
    name = segment ? segment->gameObject()->name() : std::string();
    _stageId = stageID;
    _segmentColor = segment;
    _followFinger = followFinger;
    const float angle = segment ? segment->PencilEulerAngle() : 0.0f;
    // The pencil may lean RotateMargin to either side of the segment's own angle: an angle of 30
    // gives a range of 25 to 35.
    _rotateRange = {angle - RotateMargin, angle + RotateMargin};
    PencilControl* pencil = PencilControl::Instance();
    // The rotate speed comes from the shared pencil's own wiring when it has one; the argument is
    // the fallback.
    PencilFollowFinger* wiring = pencil && pencil->FollowFinger() ? pencil->FollowFinger() : followFinger;
    if (wiring) _rotateSpeed = wiring->RotateSpeed();
}

void CmFollowFinger::Subscribe() {
    if (_subscribed) return;
    MMEventManager::AddListener<SegmentFillTextureEvent>(this);
    _subscribed = true;
}

void CmFollowFinger::Unsubscribe() {
    // Completion, Reset, Dispose and the destructor can all end up here for the same step, so the
    // flag makes repeated calls harmless.
    if (!_subscribed) return;
    MMEventManager::RemoveListener<SegmentFillTextureEvent>(this);
    _subscribed = false;
}

void CmFollowFinger::SetState(CmState state, bool notify) {
    _cmState = state;
    if (notify) onChangeState(state);
}

void CmFollowFinger::ShowEdge(bool on) {
    if (SegmentFillTexture* segment = _segmentColor.get())
        if (GameObject* edge = segment->EdgeBound()) edge->SetActive(on);
}

void CmFollowFinger::Initialized() {
    if (_initialized) return;
    _initialized = true;
    if (PencilControl* pencil = PencilControl::Instance()) pencil->gameObject()->SetActive(false);
    // Subscribing comes before onInitialized, whose handler opens the palette: the PickPattern
    // event that answers it must find this step listening.
    Subscribe();
    _cmState = CmState::WaitForPickColor;
    if (SegmentFillTexture* segment = _segmentColor.get()) segment->ActiveSegment();
    onInitialized();
}

void CmFollowFinger::OnMMEvent(SegmentFillTextureEvent e) {
    SegmentFillTexture* segment = _segmentColor.get();
    if (e.name == SegmentFillTextureEvent::PickPattern) {
        // The pick travels in a std::any. The pointer form of any_cast gives null when it holds
        // anything but an int, so a malformed event is rejected instead of throwing.
        const int* index = std::any_cast<int>(&e.sender);
        if (!segment || !index || *index < 0 || *index >= static_cast<int>(segment->Patterns().size())) {
            Debug::LogError("CmFollowFinger: a pick without a valid pattern index was ignored");
            return;
        }
        _patternIndex = *index;
        _pattern = segment->Patterns()[static_cast<size_t>(*index)];
        const bool plain = !_pattern->texture;
        if (PencilFollowFinger* wiring = _followFinger.get()) wiring->SetEnlarge(plain);
        if (PaintManager* pm = segment->paintManager()) {
            PencilControl* pencil = PencilControl::Instance();
            ::PencilPaint* paint = pencil ? pencil->PencilPaint() : nullptr;
            const float maxSize = paint ? paint->MaxSize() : 1.3f;
            // A plain colour keeps the default brush and turns enlarging on in the wiring. A
            // textured pattern turns enlarging off and uses a brush scaled by MaxSize, or by 1.3
            // when there is no paint component.
            pm->brush.size = plain ? Const::DefaultSegmentPaintSize : maxSize * Const::DefaultSegmentPaintSize;
        }
        return;
    }
    if (e.name == SegmentFillTextureEvent::ConfirmComplete) {
        if (segment && segment->CanShowAd()) {
            // The advert can outlast this step, so its callback holds a weak pointer and does
            // nothing once the step is gone. The callback's result is ignored: the step completes
            // either way.
            std::weak_ptr<CmFollowFinger> weak = weak_from_this();
            AdsWrapper::RequestAndShowInterstitial(AdPlacement::Inter_ColorDone, [weak](bool) {
                if (auto self = weak.lock()) self->SetState(CmState::Complete, true);
            });
        } else {
            SetState(CmState::Complete, true);
        }
        FirebaseManager::LogEvent(Format("Coloring_Done_Stage_{0}", _stageId),
                                  Format("step_{0}", segment ? segment->segmentStep : 0), std::to_string(_patternIndex));
    }
}

void CmFollowFinger::CmFixedUpdate() {
    // Raised before the initialisation check and in every state, so a handler that counts time
    // also counts the first tick and the wait for a pick.
    onFixedUpdate();
    if (!_initialized) {
        Initialized();
        return;
    }
    // The state handlers use the segment and the pencil without checking them again, so this test
    // has to stay ahead of the switch.
    if (!_segmentColor || !PencilControl::Instance()) return;
    switch (_cmState) {
        case CmState::WaitForPickColor: UpdateWaitForPickColor(); break;
        case CmState::MoveToStartPos: UpdateMoveToStartPos(); break;
        case CmState::Painting: {
            FuncHelper* finger = FuncHelper::Instance();
            if (finger && finger->FingerHoldThisFrame())
                UpdatePaintingHeld();
            else
                UpdatePaintingLifted();
            break;
        }
        case CmState::Complete: UpdateComplete(); break;
        case CmState::None: break;
    }
}

void CmFollowFinger::UpdateWaitForPickColor() {
    // The step waits here tick after tick until a valid pick, or SetPattern, supplies a pattern.
    if (!_pattern) return;
    SegmentFillTexture* segment = _segmentColor.get();
    PencilControl* pencil = PencilControl::Instance();
    _moveTarget = segment->PencilAppearPos();
    pencil->transform()->SetEulerAngles({0, 0, segment->PencilEulerAngle()});
    segment->ActiveFillTexture(*_pattern);
    pencil->gameObject()->SetActive(true);
    SetState(CmState::MoveToStartPos, true);
}

void CmFollowFinger::UpdateMoveToStartPos() {
    PencilControl* pencil = PencilControl::Instance();
    // Without a target the pencil's current position is used, so the move ends where it began.
    const Vector3 target = _moveTarget.value_or(pencil->transform()->position());
    _moveFlag = pencil->MoveToPos(Vector2(target.x, target.y), MoveToStartTime);
    if (!_moveFlag) return;
    _cmState = CmState::Painting;
    _moveTarget.reset();
    ShowEdge(true);
    onChangeState(CmState::Painting);
}

void CmFollowFinger::UpdatePaintingHeld() {
    SegmentFillTexture* segment = _segmentColor.get();
    PencilControl* pencil = PencilControl::Instance();
    PencilFollowFinger* wiring = _followFinger.get();
    // The segment stays done while painting goes on, so _canComplete limits the CanComplete event
    // to one per run.
    if (segment->IsDone() && !_canComplete) {
        SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::CanComplete, segment);
        _canComplete = true;
    }
    const float s = wiring ? wiring->Speed() : 0.0f;
    const Vector3 swipe = FuncHelper::Instance()->SwipeScreenDelta();
    // Swipe becomes velocity per 100 units of screen travel: a swipe of 50 with a speed of 2 gives
    // 1.0. Below the minimum speed it drops to zero; above the maximum it is shortened but keeps
    // its direction, so (3, 4) with a maximum of 0.5 becomes (0.3, 0.4). Without wiring the speed
    // is 0 and the pencil stays put.
    Vector2 v(swipe.x / 100.0f * s, swipe.y / 100.0f * s);
    const float maxSpeed = wiring ? wiring->MaxSpeed() : 0.0f;
    if (v.sqrMagnitude() < (wiring ? wiring->SqrMinSpeed() : 0.0f))
        v = Vector2(0, 0);
    else if (v.sqrMagnitude() > maxSpeed * maxSpeed)
        v = v / v.magnitude() * maxSpeed;
    pencil->MoveAlongDirection(v);

    // Sideways movement tilts the pencil, and the tilt is then held within _rotateRange.
    float angle = pencil->transform()->eulerAngles().z + v.x * _rotateSpeed;
    if (angle > _rotateRange.y) angle = _rotateRange.y;
    if (angle < _rotateRange.x) angle = _rotateRange.x;
    pencil->SetRotate(angle);
    pencil->PlayAnim(v.x);
    onDrawing(pencil->transform()->position());

    // Tested before the flag is set, so the phone vibrates just on the first held tick after a
    // reset.
    if (!_drawSomething && UserSetting::GetSetting(UserSetting::Vibrate)) Vibration::Vibrate(FirstTouchVibrate);
    _drawSomething = true;
    if (!_soundFlag) {
        if (UserSetting::GetSetting(UserSetting::Sound))
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(_coloringSfx, 1.0f, false, true);
        // Set even when sound is off, so the setting is read once per hold and not on each tick.
        _soundFlag = true;
    }
}

void CmFollowFinger::UpdatePaintingLifted() {
    PencilControl* pencil = PencilControl::Instance();
    if (_soundFlag) {
        if (AudioManager* audio = AudioManager::Instance())
            if (AudioSource* sfx = audio->m_SfxSource.get()) sfx->Stop();
        _soundFlag = false;
    }
    pencil->MoveAlongDirection(Vector2(0, 0));
    const float a = pencil->transform()->eulerAngles().z;
    // The pencil eases back by a fixed share of the remaining angle on each tick: from 40 towards
    // 30 at 0.4 it goes to 36, then 33.6. The clamp keeps a large rotate speed from overshooting.
    const float t = std::clamp(_rotateSpeed, 0.0f, 1.0f);
    pencil->SetRotate(a + (_segmentColor->PencilEulerAngle() - a) * t);
    onCancelDraw();
}

void CmFollowFinger::UpdateComplete() {
    Unsubscribe();
    onFinishDraw();
    // None makes later ticks idle, so the finish handlers run once.
    _cmState = CmState::None;
    _isComplete = true;
    ShowEdge(false);
}

void CmFollowFinger::Reset() {
    // Handlers run first because they still read the drawing and completion flags, which are
    // cleared below, to decide whether a stroke must be ended.
    onReset();
    Unsubscribe();
    ShowEdge(false);
    _canComplete = false;
    _initialized = false;
    // A pattern left over here would let the restarted step skip the palette.
    _pattern.reset();
    _drawSomething = false;
    _isComplete = false;
}

void CmFollowFinger::Dispose() { Unsubscribe(); }
