#pragma once
// A drawing step of a stage: a line to trace or a segment to colour. The callbacks let the
// wiring attach painting, praise, camera moves and play measures without the step knowing.
#include <string>

#include "gameplay/lines/IDispose.h"
#include "platform/engine.h"

enum class PaintType { None = 0, Line = 1, Segement = 2 };

class CmBehavior : public IDispose {
public:
    ~CmBehavior() override = default;

    std::string name;
    PaintType paintType = PaintType::None;
    Engine::Action<> onInitialized;
    Engine::Action<> onBeginDraw;
    Engine::Action<Engine::Vector3> onDrawing;
    Engine::Action<> onCancelDraw;
    Engine::Action<> onFinishDraw;
    Engine::Action<> onReset;
    Engine::Action<> onFixedUpdate;

    bool DrawSomething() const { return _drawSomething; }
    bool IsComplete() const { return _isComplete; }

    virtual void Initialized() = 0;
    virtual void CmFixedUpdate() = 0;
    virtual void Reset() = 0;
    void Dispose() override = 0;

protected:
    bool _initialized = false;
    bool _drawSomething = false;
    bool _isComplete = false;
};
