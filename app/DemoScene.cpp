/*
 * Registers a "Demo" scene of two objects, a parent and its child, each with a component that logs
 * the engine's calls to it. The log then shows the order of the hooks, frames, physics steps and
 * coroutine waits.
 */
#include "app/DemoScene.h"

#include "platform/engine.h"

namespace App {

namespace {
class HookLogger : public Engine::Component {
public:
    void Awake() override { Engine::Debug::Log(name() + ": Awake"); }
    void OnEnable() override { Engine::Debug::Log(name() + ": OnEnable"); }
    void Start() override {
        Engine::Debug::Log(name() + ": Start");
        StartCoroutine(Pulse());
    }
    // Only counts, as physics steps need not match frames one to one; Update prints the total on
    // every 60th frame.
    void FixedUpdate() override { ++m_Steps; }
    void Update() override {
        if (Engine::Time::frameCount() % 60 == 0)
            Engine::Debug::Log(name() + ": Update, frame " + std::to_string(Engine::Time::frameCount()) +
                               ", physics steps " + std::to_string(m_Steps));
    }
    void OnDisable() override { Engine::Debug::Log(name() + ": OnDisable"); }
    void OnDestroy() override { Engine::Debug::Log(name() + ": OnDestroy"); }

private:
    // Started from Start, it logs three times, a second of game time apart, then ends.
    Engine::Routine Pulse() {
        for (int i = 1; i <= 3; ++i) {
            co_await Engine::WaitForSeconds(1.0f);
            Engine::Debug::Log(name() + ": one second of game time passed (" + std::to_string(i) + ")");
        }
    }
    int m_Steps = 0;
};
}  // namespace

void RegisterDemoScene() {
    Engine::SceneManager::RegisterScene("Demo", [] {
        auto* a = Engine::GameObject::Create("Walker");
        a->AddComponent<HookLogger>();
        auto* b = Engine::GameObject::Create("Child", a->transform());
        b->AddComponent<HookLogger>();
    });
}

}  // namespace App
