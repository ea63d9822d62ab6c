#pragma once
// Forwards the messaging registration token to the attribution service as its uninstall token,
// once analytics is ready.
#include "platform/firebase_sdk.h"

namespace Korvalen::AppsFlyerWrapperNS {

class UninstallMeasurement {
public:
    static void ListenToFCMEvent();
    static void Init() { ListenToFCMEvent(); }
    // Runs on the messaging SDK's thread. The token is never logged.
    static void OnTokenReceived(Engine::Object* sender, const Engine::Sdk::TokenReceivedEventArgs& args);
};

}  // namespace Korvalen::AppsFlyerWrapperNS
