#pragma once
// The attribution SDK as the game sees it: start with a developer key and an app id, in-app
// events, the uninstall token, conversion data, and its ad-revenue module. Simulated here
// (platform/sdk/), steered by the device profile (AttributionSim). Events and revenue records
// go to attribution.jsonl in the data folder; the SDK's own callbacks arrive on its worker
// thread. Any call may come from any thread.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Sdk {

class SdkThread;

// Event values in the order they were added.
using EventValues = std::vector<std::pair<std::string, std::string>>;
// Sets `key` to `value`: replaces the value of a key already present, else appends.
void SetEventValue(EventValues& values, const std::string& key, const std::string& value);

// The conversion-data listener, called on the SDK thread with the payload's JSON text.
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

struct AppsFlyerRequestEventArgs {
    int statusCode = 0;
    std::string errorDescription;
};

class AppsFlyer {
public:
    static void setIsDebug(bool on);
    // The key and the id are credentials: kept in memory, never logged or written.
    static void initSDK(const std::string& devKey, const std::string& appID, IAppsFlyerConversionData* listener);
    static void startSDK();
    static void sendEvent(const std::string& eventName, const EventValues& values);
    static void updateServerUninstallToken(const std::string& token);
    // Forgets a conversion-data listener that is going away (waits for a call in progress).
    static void removeConversionDataListener(IAppsFlyerConversionData* listener);
    // The SDK's log function.
    static void AFLog(const std::string& methodName, const std::string& message);
};

enum class MediationNetwork { GoogleAdMob = 1, ApplovinMax = 6 };
const char* ToString(MediationNetwork network);

class AppsFlyerAdRevenue {
public:
    static void setIsDebug(bool on);
    static void start();
    static void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                             double eventRevenue, const std::string& revenueCurrency,
                             const EventValues& additionalParameters);
};

// The device profile of the simulated attribution service. Reset by Runtime::Init: set it after.
struct AttributionSimSettings {
    std::string devKey;  // credentials, given by the runner's device options; never logged
    std::string appId;
    double conversionDataLatency = 0.8;
    bool conversionDataFails = false;
};

struct AttributionEvent {
    std::string name;
    EventValues values;
    double time = 0;
};
struct AdRevenueRecord {
    std::string network;
    MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
    double revenue = 0;
    std::string currency;
    EventValues parameters;
    double time = 0;
};

class AttributionSim {
public:
    static AttributionSimSettings& settings();  // main thread
    static void Configure(const AttributionSimSettings& settings);

    // What the SDK has received (tests and the runner). Any thread.
    static std::vector<AttributionEvent> events();
    static std::vector<AdRevenueRecord> revenues();
    static int initCalls();
    static int startCalls();
    static int revenueStartCalls();
    static bool debug();
    static std::vector<std::string> uninstallTokens();
    static bool initializedWith(const std::string& devKey, const std::string& appId);

    static SdkThread& thread();
    static void Reset();
};

}  // namespace Engine::Sdk
