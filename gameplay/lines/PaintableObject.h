#pragma once
// Base of the things drawn in a stage (lines and segments): where the camera goes and how far
// it zooms while the object is being drawn.
#include "platform/engine.h"

class PaintableObject : public Engine::Component {
public:
    Engine::Vector3 _camPos{0, 0, -10};
    float _camSize = 1.0f;

    Engine::Vector3 CamPos() const { return _camPos; }
    // The camera's orthographic size while this object is drawn, for a whole view of
    // `viewSize` (the stage's authored share of it).
    float CamSize(float viewSize) const { return _camSize * viewSize; }
};
