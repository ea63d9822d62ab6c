/*
 * Owns the single state object of the simulated attribution service and gives tests a view of it.
 * SDK calls write into the state; the getters here copy values out under its mutex, so a caller
 * keeps no reference into data that may still change. The first use of Attribution() also
 * registers Reset with the Runtime, which ties the state to the runtime's own reset.
 */
#include "platform/engine/Runtime.h"
#include "platform/sdk/AttributionState.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace detail {
AttributionState& Attribution() {
    static AttributionState state;
    // A function-local static, so the hook is registered once, however often Attribution() is
    // called.
    static const bool hooked = [] {
        Runtime::AddResetHook([] { AttributionSim::Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}
}  // namespace detail

using detail::Attribution;

AttributionSimSettings& AttributionSim::settings() { return Attribution().settings; }
void AttributionSim::Configure(const AttributionSimSettings& settings) { Attribution().settings = settings; }

std::vector<AttributionEvent> AttributionSim::events() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().events;
}
std::vector<AdRevenueRecord> AttributionSim::revenues() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().revenues;
}
int AttributionSim::initCalls() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().initCalls;
}
int AttributionSim::startCalls() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().startCalls;
}
int AttributionSim::revenueStartCalls() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().revenueStartCalls;
}
bool AttributionSim::debug() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().debug;
}
std::vector<std::string> AttributionSim::uninstallTokens() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    return Attribution().uninstallTokens;
}
bool AttributionSim::initializedWith(const std::string& devKey, const std::string& appId) {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    // The count is checked as well, so the cleared keys left by a reset do not match on their own.
    return Attribution().initCalls > 0 && Attribution().devKey == devKey && Attribution().appId == appId;
}

SdkThread& AttributionSim::thread() {
    static SdkThread worker("Attribution");
    return worker;
}

void AttributionSim::Reset() {
    thread().Clear();
    auto& s = Attribution();
    {
        // The listener is called under this mutex, so taking it waits for a call in progress
        // before the pointer is dropped. It is released before the state mutex is taken; the two
        // are not nested here.
        std::lock_guard<std::mutex> lock(s.listenerMutex);
        s.listener = nullptr;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.settings = AttributionSimSettings{};
    s.devKey.clear();
    s.appId.clear();
    s.debug = s.revenueDebug = false;
    s.initCalls = s.startCalls = s.revenueStartCalls = 0;
    s.events.clear();
    s.revenues.clear();
    s.uninstallTokens.clear();
    // Counts up instead of returning to zero, so a number taken before the reset no longer
    // matches.
    ++s.generation;
}

}  // namespace Engine::Sdk
