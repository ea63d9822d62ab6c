#pragma once
// A start-up handler of the consent module that reports to analytics: the consent start-up's
// routine with its own hooks. Abstract: a game derives from it and shows the loading overlay
// its own way. This game uses UmpHandler instead.
#include <optional>
#include <string>

#include "ads/consent/UMPManager.h"
#include "platform/engine.h"

namespace Korvalen::Ump {

class UmpEventHandler {
public:
    static inline const std::string GDPR_error = "GDPR_error";
    static inline const std::string GDPR_call = "GDPR_call";
    static inline const std::string GDPR_consent = "GDPR_consent";
    static inline const std::string consent_status = "consent_status";
    static inline const std::string error_reason = "error_reason";

    virtual ~UmpEventHandler() = default;

    // The consent start-up's routine with this handler's hooks; the handler must outlive it
    // and the hooks it adds.
    virtual Engine::Routine CoInitUmp();
    // "GDPR_call".
    virtual void OnUmpShown();
    // "GDPR_error" with "error_reason": the message, or the empty text.
    virtual void OnUmpError(const UMPManager::CallbackData& data);
    // Asks the plugin anew and reports its answer.
    virtual void OnUmpFormClosed(const UMPManager::CallbackData& data);
    virtual void OnUmpToggleLoading(bool active) = 0;
    // "GDPR_consent" with "consent_status": "yes", "no" or "null" (no answer).
    virtual void LogConsentChoice(std::optional<bool> showPersonalizedAd);
};

}  // namespace Korvalen::Ump
