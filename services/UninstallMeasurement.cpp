/*
 * Asks FirebaseManager for the readiness outcome and subscribes to messaging tokens only if it is
 * true; from then on a received token goes straight to the attribution service.
 */
#include "services/UninstallMeasurement.h"

#include "platform/attribution_sdk.h"
#include "services/FirebaseManager.h"

namespace Korvalen::AppsFlyerWrapperNS {

void UninstallMeasurement::ListenToFCMEvent() {
    FirebaseManager::CheckWaitForReady([](Engine::Object*, bool ready) {
        if (ready) Engine::Sdk::FirebaseMessaging::AddTokenReceived(&UninstallMeasurement::OnTokenReceived);
    });
}

void UninstallMeasurement::OnTokenReceived(Engine::Object*, const Engine::Sdk::TokenReceivedEventArgs& args) {
    Engine::Sdk::AppsFlyer::updateServerUninstallToken(args.Token);
}

}  // namespace Korvalen::AppsFlyerWrapperNS
