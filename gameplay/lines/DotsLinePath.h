#pragma once
// Paints the dotted guide of the line being traced onto a paint layer of its own, and clears it.
#include <memory>

#include "platform/engine.h"
#include "platform/paint.h"

class LinePath;
class PencilPaint;

class DotsLinePath : public Engine::Component {
public:
    static DotsLinePath* Instance() { return _instance.get(); }

    // Scene wiring.
    Engine::Ref<Engine::PaintManager> _objectForPaint;
    Engine::Ref<PencilPaint> _pencilPaint;
    Engine::Brush defaultBrush;
    std::shared_ptr<Engine::PaintLayer> currentLayer;

    // Dots every `DotsDetail` from 0.2 along the line, one at its end, then one render.
    void DrawDotsLine(LinePath* path);
    void DrawPointAtWorldPos(Engine::Vector3 p);
    // Clears the guide: its layer is replaced by a fresh one.
    void Undo();
    void Init();

    void Awake() override;
    void Start() override;

private:
    static inline Engine::Ref<DotsLinePath> _instance;
};
