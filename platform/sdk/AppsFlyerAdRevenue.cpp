/*
 * Records ad revenue reports for the simulated attribution service. Each report goes two ways: as
 * one line to attribution.jsonl, and as an AdRevenueRecord into the shared Attribution() state,
 * where AttributionSim::revenues() reads it back. The debug flag and the start count sit in that
 * state too, under its mutex, and logging depends on neither.
 */
#include "platform/json.h"
#include "platform/sdk/AttributionState.h"
#include "platform/sdk/JsonLines.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

using detail::Attribution;

const char* ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::GoogleAdMob: return "GoogleAdMob";
        case MediationNetwork::ApplovinMax: return "ApplovinMax";
    }
    // Reached for a value outside the listed enumerators, such as one cast from an integer.
    return "Unknown";
}

void AppsFlyerAdRevenue::setIsDebug(bool on) {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    Attribution().revenueDebug = on;
}

void AppsFlyerAdRevenue::start() {
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    ++Attribution().revenueStartCalls;
}

void AppsFlyerAdRevenue::logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                      double eventRevenue, const std::string& revenueCurrency,
                                      const EventValues& additionalParameters) {
    // Read once, so the file line and the stored record carry the same time.
    const double time = SimClock::Now();
    Json record = Json::object();
    record["network"] = monetizationNetwork;
    record["mediationNetwork"] = ToString(mediationNetwork);
    record["revenue"] = eventRevenue;
    record["currency"] = revenueCurrency;
    Json params = Json::object();
    for (const auto& [k, v] : additionalParameters) params[k] = v;
    record["params"] = std::move(params);
    Json line = Json::object();
    line["adRevenue"] = std::move(record);
    line["time"] = time;
    JsonLines::Append("attribution.jsonl", line);
    // Locked only now, so the file append does not hold up readers of the shared state.
    std::lock_guard<std::mutex> lock(Attribution().mutex);
    Attribution().revenues.push_back(AdRevenueRecord{monetizationNetwork, mediationNetwork, eventRevenue,
                                                     revenueCurrency, additionalParameters, time});
}

}  // namespace Engine::Sdk
