#pragma once
// The simulated attribution service's shared state (inside platform/sdk only).
#include <mutex>
#include <string>
#include <vector>

#include "platform/attribution_sdk.h"

namespace Engine::Sdk::detail {

struct AttributionState {
    std::mutex mutex;
    AttributionSimSettings settings;  // main thread only
    std::string devKey, appId;        // as given to initSDK
    bool debug = false, revenueDebug = false;
    int initCalls = 0, startCalls = 0, revenueStartCalls = 0;
    std::vector<AttributionEvent> events;
    std::vector<AdRevenueRecord> revenues;
    std::vector<std::string> uninstallTokens;
    std::mutex listenerMutex;  // held while the listener is called
    IAppsFlyerConversionData* listener = nullptr;
    uint64_t generation = 0;
};

AttributionState& Attribution();

}  // namespace Engine::Sdk::detail
