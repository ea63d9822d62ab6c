/*
 * Runs the consent start-up of UmpHandler with hooks that report to Firebase analytics. The hooks
 * capture this and call virtual methods, so the overrides of a derived class receive the events. A
 * closed form and the end of the SDK's start-up both lead to LogConsentChoice.
 */
#include "ads/consent/UmpEventHandler.h"

#include "ads/consent/ConsentChecker.h"
#include "ads/consent/UmpHandler.h"
#include "platform/dispatcher.h"
#include "services/FirebaseManager.h"

namespace Korvalen::Ump {

Engine::Routine UmpEventHandler::CoInitUmp() {
    return UmpHandler::Run({[this](bool active) { OnUmpToggleLoading(active); }, [this] { OnUmpShown(); },
                            [this](const UMPManager::CallbackData& d) { OnUmpFormClosed(d); },
                            [this](const UMPManager::CallbackData& d) { OnUmpError(d); },
                            [this](std::optional<bool> choice) { LogConsentChoice(choice); }});
}

void UmpEventHandler::OnUmpShown() { FirebaseManager::LogEvent(GDPR_call); }

void UmpEventHandler::OnUmpError(const UMPManager::CallbackData& data) {
    FirebaseManager::LogEvent(GDPR_error, error_reason, data.Message.value_or(""));
}

void UmpEventHandler::OnUmpFormClosed(const UMPManager::CallbackData&) {
    // Raised where the consent flow ended (the SDK's thread): the plugin is asked on the main thread.
    Engine::Dispatcher::Enqueue([this] { LogConsentChoice(ConsentChecker::GetCanShowAds()); });
}

void UmpEventHandler::LogConsentChoice(std::optional<bool> showPersonalizedAd) {
    // A missing answer gets a value of its own, so a failed plugin call is not counted as a
    // refusal.
    const char* status = !showPersonalizedAd ? "null" : *showPersonalizedAd ? "yes" : "no";
    FirebaseManager::LogEvent(GDPR_consent, consent_status, std::string(status));
}

}  // namespace Korvalen::Ump
