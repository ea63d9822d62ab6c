/*
 * Records attribution calls in shared state instead of sending them, with events also appended to
 * a JSON lines file. initSDK sets the listener, and startSDK posts the conversion answer that it
 * will receive on the worker thread. The listener has a mutex of its own, separate from the one
 * for the records.
 */
#include "platform/json.h"
#include "platform/sdk/AttributionState.h"
#include "platform/sdk/JsonLines.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

using detail::Attribution;

// Replaces the value of an existing key in place, so keys stay unique and keep the order of their
// first insertion.
void SetEventValue(EventValues& values, const std::string& key, const std::string& value) {
    for (auto& kv : values)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    values.emplace_back(key, value);
}

void AppsFlyer::setIsDebug(bool on) {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    Attribution().debug = on;
}

void AppsFlyer::initSDK(const std::string& devKey, const std::string& appID, IAppsFlyerConversionData* listener) {
    auto& s = Attribution();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.initCalls;
        s.devKey = devKey;
        s.appId = appID;
    }
    {
        std::lock_guard<std::mutex> lock(s.listenerMutex);
        s.listener = listener;
    }
    // Only logged: the keys and listener are stored all the same.
    if (devKey.empty() || appID.empty()) AFLog("initSDK", "developer key or app id missing; events are not attributed");
}

void AppsFlyer::startSDK() {
    auto& s = Attribution();
    // The answer uses this copy, so later changes to the settings do not affect a start already
    // made.
    const AttributionSimSettings cfg = s.settings;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.startCalls;
        generation = s.generation;
    }
    AttributionSim::thread().Post(cfg.conversionDataLatency, [cfg, generation] {
        auto& st = Attribution();
        {
            std::lock_guard<std::mutex> lock(st.mutex);
            // The generation has moved on since this start, so its answer is stale and dropped.
            if (st.generation != generation) return;
        }
        // Held during the callback, so removeConversionDataListener returns only after a running
        // call has ended. The listener must not call it or initSDK from inside the callback, as
        // both take this same mutex.
        std::lock_guard<std::mutex> lock(st.listenerMutex);
        if (!st.listener) return;
        if (cfg.conversionDataFails)
            st.listener->onConversionDataFail("conversion data not available");
        else
            st.listener->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
    });
}

void AppsFlyer::sendEvent(const std::string& eventName, const EventValues& values) {
    // Taken once, so the file and the in-memory event carry the same time.
    const double time = SimClock::Now();
    Json line = Json::object();
    line["name"] = eventName;
    Json params = Json::object();
    for (const auto& [k, v] : values) params[k] = v;
    line["params"] = std::move(params);
    line["time"] = time;
    JsonLines::Append("attribution.jsonl", line);
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    Attribution().events.push_back(AttributionEvent{eventName, values, time});
}

void AppsFlyer::updateServerUninstallToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    Attribution().uninstallTokens.push_back(token);
}

void AppsFlyer::removeConversionDataListener(IAppsFlyerConversionData* listener) {
    auto& s = Attribution();
    std::lock_guard<std::mutex> lock(s.listenerMutex);
    // Removing a listener that has already been replaced leaves the new one in place.
    if (s.listener == listener) s.listener = nullptr;
}

void AppsFlyer::AFLog(const std::string& methodName, const std::string& message) {
    LogOnMainThread(LogType::Log, "AppsFlyer " + methodName + ": " + message);
}

}  // namespace Engine::Sdk
