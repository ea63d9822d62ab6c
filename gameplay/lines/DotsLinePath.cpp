/*
 * Draws the dotted guide by sampling points along a line's path and turning each from world to
 * screen to texture position before painting it. Start must have prepared the layer first, and
 * Undo swaps that layer for an empty one.
 */
#include "gameplay/lines/DotsLinePath.h"

#include "gameplay/lines/Const.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/WorldSpacePaintObject.h"
#include "platform/format.h"

using namespace Engine;

namespace {
constexpr float FirstDot = 0.2f;
}

void DotsLinePath::Awake() { _instance = this; }

void DotsLinePath::Init() {
    if (PaintManager* pm = _objectForPaint.get()) pm->Init();
}

void DotsLinePath::Start() {
    PaintManager* pm = _objectForPaint.get();
    if (!pm) return;
    pm->Init();
    currentLayer = pm->AddLayer(Const::PaintLayer);
    // Removal goes by index, so the surface is expected to arrive with its two authored layers.
    pm->RemoveLayer(1);
}

void DotsLinePath::DrawDotsLine(LinePath* line) {
    PaintManager* pm = _objectForPaint.get();
    BezierPathComponent* path = line ? line->Path() : nullptr;
    if (!pm || !path) return;
    const float length = path->length();
    const float detail = line->DotsDetail();
    // A step of zero or less would never reach the end of the line. With length 1 and detail 0.3
    // the dots fall at 0.2, 0.5 and 0.8, then at 1.
    if (detail > 0.0f) {
        for (float d = FirstDot; d < length; d += detail)
            DrawPointAtWorldPos(path->GetPointAtDistance(d, EndOfPathInstruction::Stop));
    } else {
        Debug::LogError(Format("DotsLinePath: line {0} has dots detail {1}; only its end is marked",
                               line->gameObject()->name(), detail));
    }
    DrawPointAtWorldPos(path->GetPointAtDistance(length, EndOfPathInstruction::Stop));
    PaintObject* paint = pm->paintObject();
    paint->Render();
    paint->FinishPainting();
}

void DotsLinePath::DrawPointAtWorldPos(Vector3 p) {
    PaintManager* pm = _objectForPaint.get();
    FuncHelper* finger = FuncHelper::Instance();
    if (!pm || !finger) return;
    const Vector3 screen = finger->WorldToScreenPoint(p);
    WorldSpacePaintObject* paint = WorldSpacePaintObject::Of(pm);
    // A point that has no place on the texture leaves no dot.
    if (auto tex = paint->ScreenToTexture({screen.x, screen.y})) paint->MyDrawPoint(*tex, 1.0f);
}

void DotsLinePath::Undo() {
    PaintManager* pm = _objectForPaint.get();
    if (!pm) return;
    if (currentLayer) pm->RemoveLayer(currentLayer);
    currentLayer = pm->AddLayer(Const::PaintLayer);
    pm->Render();
}
