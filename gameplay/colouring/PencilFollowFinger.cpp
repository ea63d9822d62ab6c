/*
 * Builds one colouring step per segment and appends it to the controller's chain, in the order the
 * segments were given. The steps know nothing of the camera, the palette or the praise; the
 * lambdas attached here link them. When a step starts, its handler frames the segment and triggers
 * InitSegment, which opens the palette; drawing, lifting, finishing and resetting then feed or end
 * strokes on the segment's paint surface.
 */
#include "gameplay/colouring/PencilFollowFinger.h"

#include <memory>

#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/PraiseDisplay.h"
#include "platform/render/Camera.h"
#include "platform/tween.h"
#include "platform/ui/Button.h"

using namespace Engine;

namespace {

constexpr float CameraMoveTime = 0.5f;

void FrameSegment(GameplayController* controller, const SegmentFillTexture& segment) {
    // The controller's camera is preferred, then the one from FuncHelper; with neither, framing is
    // skipped. Position and size move together over the same time.
    Camera* cam = controller ? controller->Cam() : nullptr;
    if (!cam && FuncHelper::Instance()) cam = FuncHelper::Instance()->Camera();
    if (!cam) return;
    Tweens::Move(cam->transform(), segment.CamPos(), CameraMoveTime);
    Tweens::OrthoSize(cam, segment.CamSize(controller ? controller->ViewSize() : Const::DefaultCamSize),
                      CameraMoveTime);
}

void FinishStroke(SegmentFillTexture* segment) {
    if (PaintManager* pm = segment ? segment->paintManager() : nullptr) pm->paintObject()->FinishPainting();
}

}  // namespace

void PencilFollowFinger::Setup(const std::vector<PaintableObject*>& obj, GameplayController* controller) {
    segmentFillColors.clear();
    for (PaintableObject* o : obj) {
        // The cast gives null for another kind of object, and for a null pointer, so both are
        // logged and get no step.
        if (auto* segment = dynamic_cast<SegmentFillTexture*>(o))
            segmentFillColors.emplace_back(segment);
        else
            Debug::LogError("PencilFollowFinger: a stage object that is not a segment was handed over");
    }
    _controller = controller;
    InitCmFollowFinger(controller);
}

void PencilFollowFinger::InitCmFollowFinger(GameplayController* controller) {
    if (!controller) return;
    // The handlers live as long as the steps, which may be longer than the scene objects.
    // Capturing Refs lets each handler test whether its object still exists.
    Ref<GameplayController> ctrl = controller;
    Ref<PencilFollowFinger> self = this;
    Ref<PencilPaint> paint = _pencilPaint;

    // Shared by every segment step.
    auto countColorTime = [ctrl] {
        if (ctrl && ctrl->MeasurePlayingTime()) ctrl->sessionData.playTimeSecColor += Time::fixedDeltaTime();
    };
    // The palette is hidden as soon as the pencil sets off, even if the pattern was supplied
    // without a click on the bar.
    auto hidePalette = [ctrl](CmFollowFinger::CmState state) {
        if (state != CmFollowFinger::CmState::MoveToStartPos || !ctrl) return;
        if (PalettePicker* palette = ctrl->Palette()) palette->gameObject()->SetActive(false);
    };

    for (const Ref<SegmentFillTexture>& segmentRef : segmentFillColors) {
        SegmentFillTexture* segment = segmentRef.get();
        if (!segment) continue;
        auto step = std::make_shared<CmFollowFinger>();
        step->Setup(segment, this, controller->Scene_Data().stageId);
        // The step's own onReset needs the step. Capturing the shared pointer there would make the
        // step own itself and never be freed, hence the weak one.
        std::weak_ptr<CmFollowFinger> weak = step;
        Ref<SegmentFillTexture> seg = segment;

        step->onFinishDraw += [ctrl, seg, paint] {
            SegmentFillTexture* s = seg.get();
            if (!s) return;
            if (PraiseDisplay* praise = ctrl ? ctrl->praiseDisplay() : nullptr) {
                praise->transform()->SetPosition(s->PraiseLocalPos());
                praise->ShowEff(false, false);
            }
            // Filling the surface with full transparency clears whatever cover the player left
            // unpainted, so a finished segment has no leftover patches.
            if (PaintManager* pm = s->paintManager()) pm->FillWithColor(Color(0, 0, 0, 0));
            FinishStroke(s);
            if (paint) paint->ResetEnlargePoint();
        };
        step->onDrawing += [self, ctrl, seg, paint](Vector3 pos) {
            if (paint) paint->PaintingLine(pos, self && self->Enlarge());
            if (ctrl && seg) ctrl->ShowRatioFillColor(seg.get());
        };
        // Lifting the finger ends the stroke, so the next touch starts a new one instead of
        // continuing from the old point.
        step->onCancelDraw += [seg] { FinishStroke(seg.get()); };
        step->onInitialized += [ctrl, seg, paint] {
            SegmentFillTexture* s = seg.get();
            if (!s) return;
            FrameSegment(ctrl.get(), *s);
            if (ctrl) ctrl->ShowResetButton();
            // The pencil is pointed at this segment's surface before the palette opens, as the
            // previous step may have left it on another.
            if (paint) paint->SetObjectForPaint(s->paintManager());
            SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, s);
        };
        step->onFixedUpdate += countColorTime;
        step->onChangeState += hidePalette;
        step->onReset += [weak, ctrl, seg, paint] {
            SegmentFillTexture* s = seg.get();
            if (!s) return;
            if (paint) paint->SetObjectForPaint(s->paintManager());
            if (ctrl) {
                if (PalettePicker* palette = ctrl->Palette()) palette->gameObject()->SetActive(false);
                if (Button* confirm = ctrl->CompleteSegmentButton()) confirm->gameObject()->SetActive(false);
            }
            auto st = weak.lock();
            // Just a step that was drawn on and not finished has a stroke to end; the finish
            // handler has already ended it for a completed one.
            if (st && st->DrawSomething() && !st->IsComplete()) {
                FinishStroke(s);
                if (paint) paint->ResetEnlargePoint();
            }
            // Comes last, so the open stroke is closed before the cover is replaced.
            s->DeActiveSegment();
        };

        // The chain is appended to, not cleared, so a second call adds a second set of steps.
        controller->LinkCmBehavior().cmBehaviors.push_back(step);
    }
}
