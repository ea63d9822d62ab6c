#pragma once
// The attribution reporter: starts the attribution service with the game's developer key and
// app id, sends in-app events once started (earlier ones are dropped), reports advert revenue
// to the ad-revenue module and, by default, as the event "show_ad", sends an event when the
// application loses focus, and forwards the messaging token as the uninstall token.
#include <atomic>
#include <optional>
#include <string>

#include "platform/attribution_sdk.h"
#include "platform/engine.h"

namespace Korvalen::AppsFlyerWrapperNS {

class AppsFlyerWrapper : public Engine::Component, public Engine::Sdk::IAppsFlyerConversionData {
public:
    using EventValues = Engine::Sdk::EventValues;

    bool initializeAutomatically = true;
    // Credentials of the service, set on the scene object from the device profile; never logged.
    std::string devKey;
    std::string appID;
    bool getConversionData = false;
    bool debugLogEvent = false;
    std::string eventLogOnAppLoseFocus = "in_background";

    static std::atomic<bool> logAdRevenueAsEvent;
    static constexpr const char* REVENUE_PARAM_NAME = "revenue";
    static Engine::Action<Engine::Object*, const Engine::Sdk::AppsFlyerRequestEventArgs&> OnRequestResponse;
    static std::atomic<bool> initialized;
    static Engine::Ref<AppsFlyerWrapper> instance;

    static bool Initialized() { return initialized; }
    static AppsFlyerWrapper* Instance() { return instance.get(); }

    // Starts the service once; a later call does nothing.
    void Initialize();

    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, int32_t value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const EventValues& values);
    static void TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName,
                                const std::optional<EventValues>& additionalData);
    static void TrackRevenueAdmob(double valueMicros, const std::string& currencyCode, const std::string& eventName,
                                  const std::optional<EventValues>& additionalData);
    static bool CheckEventNameValid(const std::string& eventName, const std::string& paramName);
    static void LogConsole(const std::string&, const std::string&, const std::string&) {}
    static void AppsFlyerOnRequestResponse(Engine::Object* sender, const Engine::Sdk::AppsFlyerRequestEventArgs& args);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    static void TrackRevenue(double value, const std::string& currencyCode, const std::string& eventName,
                             const std::optional<EventValues>& additionalData, const char* contentType,
                             const char* network, Engine::Sdk::MediationNetwork mediation, bool logRevenueText);
};

}  // namespace Korvalen::AppsFlyerWrapperNS
