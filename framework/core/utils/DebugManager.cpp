/*
 * Keeps the debug mode, its change event and the log subscription in one static record, so the
 * static methods work without a DebugManager object. SetDebugModeActive stores the value before it
 * tells the listeners, so a listener that reads the mode back gets the new one. The component
 * itself maintains the registered instance.
 */
#include "framework/core/utils/DebugManager.h"

#include "framework/core/utils/CommonFunctions.h"

namespace Korvalen::Utils {

namespace {
struct State {
    bool debugModeActive = false;
    Engine::Action<bool> onDebugModeChange;
    Engine::Ref<DebugManager> instance;
    Engine::SubscriptionId logListener = 0;
};

State& S() {
    static State state;
    static const bool resetHooked = [] {
        Engine::Runtime::AddResetHook([] {
            // The subscription lives in the engine's event, not in this record, so it is removed
            // before the assignment below discards its id.
            if (state.logListener) Engine::Application::logMessageReceived.Remove(state.logListener);
            state.onDebugModeChange.Clear();
            state = State();
            DebugManager::CurrentStageName.clear();
            DebugManager::currentSeed = 0;
        });
        return true;
    }();
    (void)resetHooked;
    return state;
}
}  // namespace

std::string DebugManager::CurrentStageName;
int DebugManager::currentSeed = 0;

bool DebugManager::DebugModeActive() { return S().debugModeActive; }

void DebugManager::SetDebugModeActive(bool on) {
    S().debugModeActive = on;
    S().onDebugModeChange.Invoke(on);
}

Engine::Action<bool>& DebugManager::OnDebugModeChange() { return S().onDebugModeChange; }

bool DebugManager::IsDebugMode() { return Engine::Application::isDevelopmentBuild() && S().debugModeActive; }

bool DebugManager::CheckDebugFlag(DebugModeFlag flag) {
    const bool dev = Engine::Application::isDevelopmentBuild();
    const bool mode = S().debugModeActive;
    const int bits = static_cast<int>(flag);
    // Value 6 needs both conditions, while the line below accepts either: a development build with
    // the mode off would pass there on bit 1.
    if (flag == DebugModeFlag::DebugMode_DevBuild) return dev && mode;
    // Always (3) passes in both build kinds because one of its two bits matches; NotSet (0) fails
    // each test.
    return ((bits & 1) && !dev) || ((bits & 2) && dev) || ((bits & 4) && mode);
}

std::string DebugManager::LogCurrentGameDetail() { return Engine::Format("{0}-{1}", CurrentStageName, currentSeed); }

void DebugManager::AddLogMessageListener() {
    // A second Add would overwrite the only id by which the first listener can be removed, so the
    // old one goes first.
    RemoveMessageListener();
    S().logListener = Engine::Application::logMessageReceived.Add(
        [](const std::string& text, const std::string& trace, Engine::LogType type) { HandleLog(text, trace, type); });
}

void DebugManager::RemoveMessageListener() {
    if (S().logListener) Engine::Application::logMessageReceived.Remove(S().logListener);
    S().logListener = 0;
}

DebugManager* DebugManager::instance() { return S().instance.get(); }

void DebugManager::Awake() {
    // The first instance to awake stays registered; a later one destroys its own object.
    if (S().instance && S().instance.get() != this)
        Engine::Object::Destroy(gameObject());
    else
        S().instance = this;
    CommonFunctions::SetRootThenDontDestroy(gameObject());
}

void DebugManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the registered instance.
    if (S().instance.get() == this) S().instance = nullptr;
}

}  // namespace Korvalen::Utils
