#pragma once
// A developer's scratch component: tweens a colour and logs each step; the space key awaits
// its task. Nothing refers to it.
#include "platform/engine.h"
#include "platform/tasks.h"

class Test : public Engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    Engine::Color m_Color{1, 1, 1, 1};
};
