#pragma once
// An editor scene setting: the line speed used while authoring.
#include "platform/engine.h"

class SetupScene : public Engine::Component {
public:
    float lineSpeed = 0.0f;
};
