#pragma once
// Painting at the pencil. Direct mode turns every pencil position into a stroke step; enlarge
// mode samples positions on every third frame into a short trail whose points swell from 1 to
// `_maxSize` and are redrawn together as one polyline each physics step.
#include <vector>

#include "platform/engine.h"
#include "platform/paint.h"

class PencilPaint : public Engine::Component {
public:
    // Scene wiring.
    Engine::Ref<Engine::PaintController> _paintController;
    Engine::BrushPresets _brushPresets;
    float _maxSize = 1.3f;
    int _lineDetai = 3;
    Engine::Ref<Engine::PaintManager> _objectForPaint;
    bool _enablePaint = true;

    const Engine::BrushPresets& BrushPresets() const { return _brushPresets; }
    float MaxSize() const { return _maxSize; }
    Engine::PaintManager* ObjectForPaint() const { return _objectForPaint.get(); }
    void SetObjectForPaint(Engine::PaintManager* pm) { _objectForPaint = pm; }
    void SetEnablePaint(bool on) { _enablePaint = on; }
    bool CanDrawLine() const;

    // A world-space stroke step on `paint`'s surface (a line's own surface).
    void PaintingLine(Engine::Vector3 pos, Engine::PaintManager* paint);
    // A stroke step on the current segment's surface, or an enlarge-trail sample.
    void PaintingLine(Engine::Vector3 pos, bool enlarge);
    void ResetEnlargePoint();
    void RegisterPaintManager(Engine::PaintManager* pm);

    const std::vector<Engine::Vector2>& Positions() const { return _positions; }
    const std::vector<float>& Pressures() const { return _pressure; }

    // The enlarge trail's redraw and ageing.
    void FixedUpdate() override;

private:
    std::vector<Engine::Vector2> _positions;
    std::vector<float> _pressure;
};
