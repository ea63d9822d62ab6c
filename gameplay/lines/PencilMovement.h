#pragma once
// Base of the components that turn a stage's lines or segments into drawing steps for the
// pencil.
#include <vector>

#include "platform/engine.h"

class GameplayController;
class PaintableObject;
class PencilPaint;

class PencilMovement : public Engine::Component {
public:
    float _speed = 0.0f;
    bool _enlarge = false;
    Engine::Ref<PencilPaint> _pencilPaint;

    bool Enlarge() const { return _enlarge; }
    void SetEnlarge(bool on) { _enlarge = on; }

    // Builds this mover's drawing steps for a stage and appends them to the controller's chain.
    virtual void Setup(const std::vector<PaintableObject*>& obj, GameplayController* controller) = 0;
};
