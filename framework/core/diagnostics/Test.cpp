/*
 * Fades a colour from white to black, logging each step, and awaits a task when Space is pressed.
 */
#include "framework/core/diagnostics/Test.h"

#include "platform/format.h"
#include "platform/tween.h"

void Test::Start() {
    // Reads empty once the component is destroyed, so a late tween step does nothing.
    Engine::Ref<Test> self = this;
    Engine::Tweens::FromTo<Engine::Color>(
        {1, 1, 1, 1}, {0, 0, 0, 1},
        [self](Engine::Color c) {
            if (!self) return;
            self->m_Color = c;
            Engine::Debug::Log(Engine::Format("RGBA({0:0.000}, {1:0.000}, {2:0.000}, {3:0.000})", c.r, c.g, c.b, c.a));
        },
        1.0f, this);
}

void Test::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space)) return;
    // Presses during a running wait are dropped, not queued.
    if (m_Awaiting.IsRunning()) return;
    m_Awaiting = Engine::Tasks::Run(this, AwaitTask());
}

Engine::Task Test::AwaitTask() { co_await task; }
