/*
 * Wraps the attribution SDK behind static calls that other code can make without holding the
 * component. One component survives scene changes and starts the SDK; until that has finished, the
 * LogEvent overloads drop what they are given. The single-value overloads convert to text and meet
 * in one method, and both revenue entry points meet in TrackRevenue, which reports to the
 * ad-revenue module and optionally sends an ordinary event as well. The conversion callbacks log
 * their payload and pass nothing on.
 */
#include "services/AppsFlyerWrapper.h"

#include "platform/format.h"
#include "platform/json.h"
#include "platform/sdk/SdkThread.h"
#include "services/EventNameCheck.h"
#include "services/UninstallMeasurement.h"

using namespace Engine;
using Engine::Sdk::AppsFlyer;
using Engine::Sdk::AppsFlyerAdRevenue;
using Engine::Sdk::LogOnMainThread;

namespace Korvalen::AppsFlyerWrapperNS {

// The flags are atomic because static calls may read them on a thread other than the one that sets
// them.
std::atomic<bool> AppsFlyerWrapper::logAdRevenueAsEvent{true};
Action<Object*, const Sdk::AppsFlyerRequestEventArgs&> AppsFlyerWrapper::OnRequestResponse;
std::atomic<bool> AppsFlyerWrapper::initialized{false};
Ref<AppsFlyerWrapper> AppsFlyerWrapper::instance;

namespace {
// Registered during static initialisation, so a runtime reset puts the static state back to its
// starting values. Without it a new run would find the service marked as started and skip
// Initialize.
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        AppsFlyerWrapper::instance = nullptr;
        AppsFlyerWrapper::initialized = false;
        AppsFlyerWrapper::logAdRevenueAsEvent = true;
        AppsFlyerWrapper::OnRequestResponse.Clear();
    });
    return true;
}();

// The payload as a map of its members; the reporter keeps none of it.
void ParsePayload(const std::string& payload) { (void)JsonUtil::Parse(payload); }
}  // namespace

void AppsFlyerWrapper::Start() {
    // The first component to start becomes the instance. A later one destroys its whole game
    // object and returns before initialising, while the instance itself passes through both tests.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    if (initializeAutomatically) Initialize();
}

void AppsFlyerWrapper::Initialize() {
    // The start-up calls this after the component's own start may already have: start once.
    if (initialized) return;
    // Debug builds switch on the debug mode of both modules, and do so before either is started.
    const bool development = Debug::isDebugBuild();
    AppsFlyer::setIsDebug(development);
    // The component registers as the conversion listener only on request; OnDestroy takes it off
    // again.
    AppsFlyer::initSDK(devKey, appID, getConversionData ? this : nullptr);
    AppsFlyerAdRevenue::setIsDebug(development);
    AppsFlyerAdRevenue::start();
    AppsFlyer::startSDK();
    UninstallMeasurement::ListenToFCMEvent();
    // Set last, so an event logged from another thread during the start-up is dropped rather than
    // sent to a half-started SDK.
    initialized = true;
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    if (!initialized) return;
    // The check only reports: its result is not used, and the event is sent even when the name
    // fails.
    CheckEventNameValid(name, "");
    AppsFlyer::sendEvent(name, {{paramName, value}});
}

// Numbers travel as text, so the value 5 is sent as "5" through the string overload.
void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, int32_t value) {
    LogEvent(name, paramName, Fmt::ToString(value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, double value) {
    // Culture-invariant, so the service reads the same number on every device.
    LogEvent(name, paramName, Fmt::ToString(value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name) { LogEvent(name, std::string(), std::string()); }

void AppsFlyerWrapper::LogEvent(const std::string& name, const EventValues& values) {
    if (!initialized) return;
    CheckEventNameValid(name, "");
    AppsFlyer::sendEvent(name, values);
}

// Common body of the two public revenue calls, which differ in labels, mediation network and log
// format. The value is in whole currency units here.
void AppsFlyerWrapper::TrackRevenue(double value, const std::string& currencyCode, const std::string& eventName,
                                    const std::optional<EventValues>& additionalData, const char* contentType,
                                    const char* network, Sdk::MediationNetwork mediation, bool logRevenueText) {
    // Seven fixed decimals keep tiny per-impression amounts readable: 0.0025 becomes "0.0025000".
    const std::string revenue = Fmt::Number(value, "0.0000000");
    EventValues parameters{{"af_quantity", "1"}, {"af_content_type", contentType}};
    // A datum under a key already present replaces it.
    if (additionalData)
        for (const auto& [key, datum] : *additionalData) Sdk::SetEventValue(parameters, key, datum);
    // The module gets amount and currency as arguments, so the parameters do not hold them yet.
    // This call does not depend on the initialized flag, unlike the event below.
    AppsFlyerAdRevenue::logAdRevenue(network, mediation, value, currencyCode, parameters);
    if (logAdRevenueAsEvent) {
        // Written after the caller's data, so these two keys carry the real currency and amount
        // even if the caller supplied the same keys.
        Sdk::SetEventValue(parameters, "af_currency", currencyCode);
        Sdk::SetEventValue(parameters, REVENUE_PARAM_NAME, revenue);
        LogEvent(eventName.empty() ? "show_ad" : eventName, parameters);
    }
    // One form logs the seven-decimal text, the other the plain number.
    LogOnMainThread(LogType::Log, logRevenueText ? "AppsFlyer tracked " + revenue + " " + currencyCode
                                                 : Format("AppsFlyer tracked {0} {1}", value, currencyCode));
}

void AppsFlyerWrapper::TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName,
                                       const std::optional<EventValues>& additionalData) {
    TrackRevenue(value, currencyCode, eventName, additionalData, "max_revenue", "max",
                 Sdk::MediationNetwork::ApplovinMax, false);
}

void AppsFlyerWrapper::TrackRevenueAdmob(double valueMicros, const std::string& currencyCode,
                                         const std::string& eventName,
                                         const std::optional<EventValues>& additionalData) {
    // The amount arrives in millionths of a currency unit: 2500 becomes 0.0025.
    TrackRevenue(valueMicros / 1000000.0, currencyCode, eventName, additionalData, "admob_revenue", "admob",
                 Sdk::MediationNetwork::GoogleAdMob, true);
}

// Release builds accept any name without looking at it. In debug builds a name of 40 characters
// passes and one of 41 fails; length is tested first, so a name that breaks both rules gets only
// the length message. An empty parameter name is allowed and means that there is none.
bool AppsFlyerWrapper::CheckEventNameValid(const std::string& eventName, const std::string& paramName) {
    if (!Debug::isDebugBuild()) return true;
    if (EventNameCheck::Length(eventName) > 40 || EventNameCheck::Length(paramName) > 40) {
        // Goes through the main-thread logger because events may be logged from other threads.
        LogOnMainThread(LogType::Error,
                        "Event '" + eventName + "' with param '" + paramName + "' exceeds 40 characters");
        return false;
    }
    if (!EventNameCheck::IsValidName(eventName) || (!paramName.empty() && !EventNameCheck::IsValidName(paramName))) {
        LogOnMainThread(LogType::Error,
                        "Event '" + eventName + "' with param '" + paramName + "' contains invalid characters");
        return false;
    }
    return true;
}

void AppsFlyerWrapper::AppsFlyerOnRequestResponse(Object* sender, const Sdk::AppsFlyerRequestEventArgs& args) {
    AppsFlyer::AFLog("AppsFlyerOnRequestResponse", " status code " + Fmt::ToString(args.statusCode));
    LogOnMainThread(LogType::Log, "AppsFlyerOnRequestResponse " + Fmt::ToString(args.statusCode));
    // Subscribers are told after both log lines are written and get the sender and arguments
    // unchanged.
    OnRequestResponse.Invoke(sender, args);
}

void AppsFlyerWrapper::onConversionDataSuccess(const std::string& conversionData) {
    AppsFlyer::AFLog("didReceiveConversionData", conversionData);
    // The parsed result is discarded, so the payload changes no state here.
    ParsePayload(conversionData);
}

void AppsFlyerWrapper::onConversionDataFail(const std::string& error) {
    AppsFlyer::AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerWrapper::onAppOpenAttribution(const std::string& attributionData) {
    AppsFlyer::AFLog("onAppOpenAttribution", attributionData);
    ParsePayload(attributionData);
}

void AppsFlyerWrapper::onAppOpenAttributionFailure(const std::string& error) {
    AppsFlyer::AFLog("onAppOpenAttributionFailure", error);
}

void AppsFlyerWrapper::OnApplicationFocus(bool focused) {
    // Only losing focus sends the event, not regaining it; clearing the event name turns it off.
    if (!focused && !eventLogOnAppLoseFocus.empty()) LogEvent(eventLogOnAppLoseFocus);
}

// The SDK holds a raw pointer to this listener, so it must be removed before the component's
// memory goes. A duplicate destroyed in Start passes its own pointer, which leaves the real
// instance registered.
void AppsFlyerWrapper::OnDestroy() { AppsFlyer::removeConversionDataListener(this); }

}  // namespace Korvalen::AppsFlyerWrapperNS
