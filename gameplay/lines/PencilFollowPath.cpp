/*
 * Builds one CmFollowPath step per line and appends it to the controller's chain in the order of
 * the lines. Setup filters the stage objects, SetLinePaths stores them, and InitCmFollowPath
 * creates the steps and attaches their handlers. The handlers run later, so they hold Refs or weak
 * pointers and test them before use. Through them a step shows the pencil, moves the camera,
 * paints, shows or removes the dotted guide and updates the session counters.
 */
#include "gameplay/lines/PencilFollowPath.h"

#include <memory>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/PraiseDisplay.h"
#include "platform/render/Camera.h"
#include "platform/tween.h"

using namespace Engine;

namespace {

constexpr float CameraMoveTime = 0.5f;

// Prefers the controller's camera and falls back to the one FuncHelper holds. Null means neither
// is available, and MoveCamera then does nothing.
Camera* GameCamera(GameplayController* controller) {
    if (controller && controller->Cam()) return controller->Cam();
    FuncHelper* finger = FuncHelper::Instance();
    return finger ? finger->Camera() : nullptr;
}

void MoveCamera(GameplayController* controller, const PaintableObject& target) {
    Camera* cam = GameCamera(controller);
    if (!cam) return;
    Tweens::Move(cam->transform(), target.CamPos(), CameraMoveTime);
    // The tween calls these lambdas after this function has returned, so they test the Ref each
    // time in case the camera is gone.
    Ref<Camera> camRef = cam;
    Tweens::To<float>([camRef] { return camRef ? camRef->orthographicSize : 0.0f; },
                      [camRef](float v) {
                          if (camRef) camRef->orthographicSize = v;
                      },
                      target.CamSize(controller ? controller->ViewSize() : Const::DefaultCamSize), CameraMoveTime, cam);
}

}  // namespace

void PencilFollowPath::SetLinePaths(const std::vector<LinePath*>& lines) {
    _linePaths.assign(lines.begin(), lines.end());
}

void PencilFollowPath::Setup(const std::vector<PaintableObject*>& obj, GameplayController* controller) {
    std::vector<LinePath*> lines;
    for (PaintableObject* o : obj) {
        // An object of another type is logged and left out, and the remaining lines are still set
        // up.
        if (auto* line = dynamic_cast<LinePath*>(o))
            lines.push_back(line);
        else
            Debug::LogError("PencilFollowPath: a stage object that is not a line was handed over");
    }
    SetLinePaths(lines);
    InitCmFollowPath(controller);
}

void PencilFollowPath::InitCmFollowPath(GameplayController* controller) {
    if (!controller) return;
    Ref<GameplayController> ctrl = controller;

    // Handlers that only touch the controller are shared by every line.
    auto countLineTime = [ctrl] {
        // Adds one fixed step per call, so the total is in seconds, and only while the controller
        // says line time counts.
        if (ctrl && ctrl->MeasureLineTime()) ctrl->sessionData.playTimeSecLine += Time::fixedDeltaTime();
    };
    auto countLineTap = [ctrl](CmFollowPath::CmState state) {
        // Other state changes pass through here too; only a change to MovingDown counts as a tap.
        if (ctrl && state == CmFollowPath::CmState::MovingDown) ctrl->sessionData.total_line_tap += 1;
    };
    auto hintOn = [ctrl] {
        if (ctrl) ctrl->ToogleHoldToDrawText(true);
    };
    auto hintOff = [ctrl] {
        if (ctrl) ctrl->ToogleHoldToDrawText(false);
    };

    for (const Ref<LinePath>& lineRef : _linePaths) {
        LinePath* line = lineRef.get();
        if (!line) continue;
        auto step = std::make_shared<CmFollowPath>();
        step->Setup(line, useGlobalSetting ? _speed : line->FollowSpeed(), controller);
        // The step stores its own handlers. Capturing the shared_ptr in them would make the step
        // own itself and never be freed, so they take this weak pointer.
        std::weak_ptr<CmFollowPath> weak = step;
        Ref<LinePath> lineR = line;
        Ref<DotsLinePath> dots = dotsLine;
        Ref<PencilPaint> paint = _pencilPaint;

        // Puts the pencil back to the default entry, so a colour picked earlier does not carry
        // over into line tracing, and activates it, since PencilControl hides it in Start.
        step->onInitialized += [weak, lineR, ctrl] {
            if (PencilControl* pencil = PencilControl::Instance()) {
                pencil->ChangePattern(Pattern::DefaultPattern());
                pencil->gameObject()->SetActive(true);
            }
            if (lineR) MoveCamera(ctrl.get(), *lineR);
            if (auto s = weak.lock())
                s->onBeginWrongTravel += [ctrl] {
                    if (ctrl) ctrl->ShowResetButton();
                };
        };
        // The result comes from the line, not from the step. A perfect line shows the next praise
        // picture in turn with the particle burst and raises one counter; any other finish raises
        // the other.
        line->onFinishLine += [lineR, ctrl](bool perfect) {
            if (!ctrl) return;
            if (perfect) {
                if (PraiseDisplay* praise = ctrl->praiseDisplay()) {
                    // The display moves to the end of the line before the effect starts, so that
                    // it appears there.
                    if (lineR) praise->transform()->SetPosition(lineR->EndPoint());
                    praise->ShowEff(false, true);
                }
                ctrl->sessionData.perfectLine += 1;
            } else {
                ctrl->sessionData.wrongLine += 1;
            }
        };
        // Paints on the line's own surface, not on the segment surface that PencilPaint holds.
        step->onDrawing += [paint, lineR](Vector3 pos) {
            if (paint && lineR) paint->PaintingLine(pos, lineR->ObjectForPaint.get());
        };
        step->onFixedUpdate += countLineTime;
        step->onCancelDraw += [lineR] {
            if (PaintManager* pm = lineR ? lineR->ObjectForPaint.get() : nullptr) pm->paintObject()->SetPainting(false);
        };
        step->onChangeState += countLineTap;
        // The guide drawn in onBeginDraw is taken away before the stroke is closed.
        step->onFinishDraw += [dots, lineR] {
            if (dots) dots->Undo();
            if (PaintManager* pm = lineR ? lineR->ObjectForPaint.get() : nullptr) pm->paintObject()->FinishPainting();
        };
        step->onBeginDraw += [dots, lineR] {
            if (dots && lineR) dots->DrawDotsLine(lineR.get());
        };
        // Stops both end animations, then splits on whether the step has drawn something. If so,
        // the painting is closed and its layer replaced; if not, the dotted guide is undone. The
        // surface is rendered in both cases, so it shows the result.
        step->onReset += [weak, dots, lineR] {
            LinePath* l = lineR.get();
            if (!l) return;
            l->ToggleBeginLineAnim(false);
            l->ToggleEndLineAnim(false);
            auto s = weak.lock();
            PaintManager* pm = l->ObjectForPaint.get();
            if (s && s->DrawSomething()) {
                if (pm) {
                    pm->paintObject()->FinishPainting();
                    pm->paintObject()->ClearStrokeRecord();
                    // Adding the new layer before removing the one at index 0 keeps the surface
                    // from being left without a layer.
                    pm->AddLayer();
                    pm->RemoveLayer(0);
                }
            } else if (dots) {
                dots->Undo();
            }
            if (pm) pm->Render();
        };
        step->onPlayerNoActive += hintOn;
        step->onPlayerReActive += hintOff;

        controller->LinkCmBehavior().cmBehaviors.push_back(step);
    }
}
