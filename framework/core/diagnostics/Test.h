#pragma once
// A developer's scratch component: tweens a colour and logs each step; the space key awaits
// its task. Nothing refers to it.
#include "platform/engine.h"
#include "platform/tasks.h"

class Test : public Engine::Component {
public:
    // Awaited at each press of the space key; an empty task counts as completed.
    Engine::Task task;

    void Start() override;
    void Update() override;

private:
    Engine::Task AwaitTask();

    Engine::Color m_Color{1, 1, 1, 1};
    // The await of an earlier press: a task is awaited by one routine at a time.
    Engine::Coroutine m_Awaiting;
};
