/*
 * Runs the consent start-up as a coroutine that the caller steps on the main thread. Run
 * subscribes its hooks to UMPManager, waits for the remote configuration in development builds,
 * starts the adverts and then waits for the MAX adapter to report. The report and the routine
 * share one reference-counted object, because either may finish first. Both waits are bounded, so
 * a silent service delays the start but does not block it.
 */
#include "ads/consent/UmpHandler.h"

#include "ads/AdsManager.h"
#include "ads/IAdsNetworkHelper.h"
#include "ads/consent/ButtonShowConsentForm.h"
#include "ads/consent/ConsentChecker.h"
#include "ads/max/MAXAdsWrapper.h"
#include "framework/screens/Manager.h"
#include "platform/dispatcher.h"
#include "platform/format.h"
#include "services/FirebaseRemoteConfigHelper.h"

using namespace Korvalen::Ump;
using Korvalen::AdsMediation::MAXWrapper::MAXAdsWrapper;

namespace {
std::string Text(const std::optional<bool>& v) { return v ? Engine::Fmt::ToString(*v) : std::string(); }
}  // namespace

std::function<void(bool)>& UmpHandler::LoadingToggle() {
    static std::function<void(bool)> toggle = [](bool active) {
        Engine::Dispatcher::Enqueue([active] { Zarn::View::Manager::LoadingAnimation(active); });
    };
    return toggle;
}

void UmpHandler::OnUmpFormClosed(const UMPManager::CallbackData&) {
    // Raised where the consent flow ended (the SDK's thread): the plugin is asked on the main thread.
    Engine::Dispatcher::Enqueue([] { LogConsentChoice(ConsentChecker::GetCanShowAds()); });
}

Engine::Routine UmpHandler::CoInitUmp() {
    return Run({LoadingToggle(), &OnUmpShown, &OnUmpFormClosed, &OnUmpError, &LogConsentChoice});
}

Engine::Routine UmpHandler::Run(Hooks hooks) {
    auto shared = std::make_shared<Shared>();
    // The hooks are added before the adverts start, so they catch a form shown during that
    // start-up. The routine does not remove them, and a form opened later from a button still
    // reaches the overlay.
    UMPManager::OnToggleLoading += hooks.toggleLoading;
    UMPManager::OnFormShown += hooks.shown;
    UMPManager::OnFormClosed += hooks.formClosed;
    UMPManager::OnFormError += hooks.error;
    const auto logConsentChoice = hooks.logConsentChoice;
    Engine::WaitForSecondsRealtime wait(0.01f);
    float timeoutDuration = 0;
    lastRemoteConfigWaits = 0;
    lastSdkWaits = 0;

    if (Engine::Application::isDevelopmentBuild()) {
        // The budget counts the nominal length of the waits: 10 in steps of 0.01 gives about 1000
        // of them. Time lost by a late resumption is not counted.
        float budget = 10;
        while (!FirebaseRemoteConfigHelper::HasInitialized(true)) {
            co_await wait;
            ++lastRemoteConfigWaits;
            budget -= 0.01f;
            if (!(budget > 0)) break;
        }
        // Comes before the adverts are initialized, so the ids are stored by then. If the wait
        // above ran out, this call changes nothing.
        RemoteConfigDeviceId::LoadRemoteDeviceIds("device_id_debug");
    }

    shared->isDone = false;
    AdsManager::Instance()->Initialize();
    timeoutDuration = 5;
    shared->showPersonalizedAd = ConsentChecker::GetCanShowAds();
    // A user who already allowed adverts is held up for less time: about 200 waits of 0.01 instead
    // of about 500.
    if (shared->showPersonalizedAd && *shared->showPersonalizedAd) timeoutDuration = 2;

    auto* max = dynamic_cast<MAXAdsWrapper*>(
        AdsManager::Instance()->GetAdsNetworkHelper(CustomMediation::AD_NETWORK::AppLovinMAX));
    // Without a MAX adapter there is nothing to wait for, and logConsentChoice is not called in
    // this run.
    if (!max) co_return;
    max->CheckInitialized([shared, logConsentChoice](const std::optional<Engine::Sdk::MaxSdkConfiguration>& config) {
        // Possibly on the SDK's thread, possibly after the routine has ended: the flag is set
        // at once, the plugin and the consent manager are asked on the main thread (the
        // manager may have to be created, which only the main thread may do).
        shared->isDone = true;
        const auto geography =
            config ? config->ConsentFlowUserGeography : Engine::Sdk::ConsentFlowUserGeography::Unknown;
        Engine::Dispatcher::Enqueue([shared, geography, logConsentChoice] {
            const std::optional<bool> gdpr = ConsentChecker::IsGdpr();
            if (logConsentChoice) logConsentChoice(shared->showPersonalizedAd);
            PrivacyOptionsRequirementStatus requirement;
            ConsentStatus consent;
            UMPManager::GetConsentRequirement(requirement, consent);
            Engine::Debug::Log(Engine::Format(
                "Vantor: Consent status: {0}. MAX config Gdpr: {1}. Requirement status: {2}. CanRequestAds: {3}",
                std::string(ToString(consent)), std::string(Engine::Sdk::ToString(geography)),
                std::string(ToString(requirement)), Text(shared->showPersonalizedAd)));
            Engine::Debug::Log(
                Engine::Format("Plugin: isGdpr:{0}. hasConsented: {1}", Text(gdpr), Text(shared->showPersonalizedAd)));
        });
    });
    // If the SDK was ready already, CheckInitialized has set the flag before this test and no wait
    // is made. Running out of time does not cancel the callback.
    while (!shared->isDone && timeoutDuration > 0) {
        co_await wait;
        ++lastSdkWaits;
        timeoutDuration -= 0.01f;
    }
}
