/*
 * Passes pencil positions on to the surface's WorldSpacePaintObject, directly or through a trail
 * that FixedUpdate redraws. `_positions` and `_pressure` run in parallel, one index per trail
 * point, so they must be filled, compacted and cleared together.
 */
#include "gameplay/lines/PencilPaint.h"

#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/WorldSpacePaintObject.h"

using namespace Engine;

// The first test also keeps a zero `_lineDetai` out of the modulo. With 3, frames 0, 3 and 6 pass.
bool PencilPaint::CanDrawLine() const { return _lineDetai > 0 && Time::frameCount() % _lineDetai == 0; }

void PencilPaint::PaintingLine(Vector3 pos, PaintManager* paint) {
    if (!_enablePaint) return;
    if (WorldSpacePaintObject* p = WorldSpacePaintObject::Of(paint)) p->MyOnMouseButton(pos, 1.0f);
}

void PencilPaint::PaintingLine(Vector3 pos, bool enlarge) {
    if (!_enablePaint) return;
    PaintManager* target = _objectForPaint.get();
    if (!enlarge) {
        if (WorldSpacePaintObject* p = WorldSpacePaintObject::Of(target)) p->MyOnMouseButton(pos, 1.0f);
        return;
    }
    if (!CanDrawLine() || !target) return;
    FuncHelper* finger = FuncHelper::Instance();
    if (!finger) return;
    const Vector3 screen = finger->WorldToScreenPoint(pos);
    // The trail is kept in texture coordinates, which MyDrawLine expects; a position that gives no
    // texture point adds nothing.
    if (auto tex = WorldSpacePaintObject::Of(target)->ScreenToTexture({screen.x, screen.y})) {
        _positions.push_back(*tex);
        _pressure.push_back(1.0f);
    }
}

void PencilPaint::ResetEnlargePoint() {
    _positions.clear();
    _pressure.clear();
}

void PencilPaint::RegisterPaintManager(PaintManager* pm) {
    if (PaintController* c = _paintController.get()) c->RegisterPaintManager(pm);
}

void PencilPaint::FixedUpdate() {
    if (!CanDrawLine() || _positions.empty() || !_enablePaint) return;
    if (WorldSpacePaintObject* p = WorldSpacePaintObject::Of(_objectForPaint.get()))
        p->MyDrawLine(_positions, _pressure);
    // Scaled up for the frames skipped between redraws: a step of 0.02 and a `_lineDetai` of 3
    // give 0.06, so a point at 1.28 becomes 1.34 and is dropped at a limit of 1.3.
    const float growth = Time::fixedDeltaTime() * static_cast<float>(_lineDetai);
    size_t kept = 0;
    for (size_t i = 0; i < _pressure.size(); ++i) {
        const float grown = _pressure[i] + growth;
        if (grown > _maxSize) continue;
        // `kept` never runs ahead of `i`, so survivors move down in order without overwriting
        // unread points.
        _positions[kept] = _positions[i];
        _pressure[kept] = grown;
        ++kept;
    }
    _positions.resize(kept);
    _pressure.resize(kept);
}
