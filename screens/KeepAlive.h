#pragma once
// Keeps its object across scene changes.
#include "platform/engine.h"

class KeepAlive : public Engine::Component {
public:
    void Awake() override { Engine::Object::DontDestroyOnLoad(gameObject()); }
};
