#pragma once
// The segment colouring step: waits for a pick from the palette, brings the pencil into the
// segment, then lets finger swipes steer the pencil over it while the pencil painting fills
// where it goes. Once the segment reports enough is filled it raises "CanComplete" (the confirm
// button shows); "ConfirmComplete" completes the step, after an interstitial request where the
// segment allows one.
#include <memory>
#include <optional>
#include <string>

#include "framework/core/MMEventListener.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/lines/CmBehavior.h"
#include "gameplay/lines/Pattern.h"
#include "platform/engine.h"

class PencilFollowFinger;
class SegmentFillTexture;

class CmFollowFinger : public CmBehavior,
                       public MMEventListener<SegmentFillTextureEvent>,
                       public std::enable_shared_from_this<CmFollowFinger> {
public:
    enum class CmState { None = 0, WaitForPickColor = 1, MoveToStartPos = 2, Painting = 3, Complete = 4 };

    Engine::Action<CmState> onChangeState;

    CmFollowFinger() { paintType = PaintType::Segement; }
    ~CmFollowFinger() override;

    void Setup(SegmentFillTexture* segment, PencilFollowFinger* followFinger, int stageID);

    void Initialized() override;
    void CmFixedUpdate() override;
    void Reset() override;
    void Dispose() override;
    void OnMMEvent(SegmentFillTextureEvent e) override;

    CmState State() const { return _cmState; }
    SegmentFillTexture* Segment() const { return _segmentColor.get(); }
    const std::optional<::Pattern>& Pattern() const { return _pattern; }
    void SetPattern(std::optional<::Pattern> pattern) { _pattern = std::move(pattern); }
    int PatternIndex() const { return _patternIndex; }
    Engine::Vector2 RotateRange() const { return _rotateRange; }

private:
    void Subscribe();
    void Unsubscribe();
    void SetState(CmState state, bool notify);
    void UpdateWaitForPickColor();
    void UpdateMoveToStartPos();
    void UpdatePaintingHeld();
    void UpdatePaintingLifted();
    void UpdateComplete();
    void ShowEdge(bool on);

    int _stageId = 0;
    Engine::Ref<SegmentFillTexture> _segmentColor;
    Engine::Ref<PencilFollowFinger> _followFinger;
    CmState _cmState = CmState::None;
    std::optional<::Pattern> _pattern;
    int _patternIndex = 0;
    bool _moveFlag = false;
    bool _soundFlag = false;
    std::optional<Engine::Vector3> _moveTarget;
    bool _canComplete = false;
    std::string _coloringSfx = "Coloring";
    Engine::Vector2 _rotateRange{};
    float _rotateSpeed = 0.4f;
    bool _subscribed = false;
};

const char* ToString(CmFollowFinger::CmState state);
