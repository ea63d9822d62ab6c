#pragma once
// The consent service: one place to ask about the consent state and to re-show the consent
// form, over one consent client (the mediation SDK's consent flow).
//
// The static events may be raised on the SDK's thread (the end of the consent flow); their
// subscribers hand anything that touches the game to the main thread.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/engine/SyncAction.h"
#include "platform/mediation_sdk.h"

namespace Korvalen::Ump {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
const char* ToString(ConsentStatus status);
const char* ToString(PrivacyOptionsRequirementStatus status);

class IUmpClient;

class UMPManager : public Engine::Component {
public:
    struct CallbackData {
        std::optional<Engine::Sdk::MaxCmpError> FormError;
        std::optional<std::string> Message;
        bool HasError() const { return FormError.has_value(); }
    };
    using OnConsentFormShown = std::function<void(const CallbackData&)>;
    using OnConsentFormLoaded = std::function<void(const CallbackData&)>;

    std::shared_ptr<IUmpClient> _client;

    static inline Engine::Ref<UMPManager> instance;
    static inline Engine::SyncAction<const CallbackData&> OnFormError;
    static inline Engine::SyncAction<bool> OnToggleLoading;
    static inline Engine::SyncAction<const CallbackData&> OnFormClosed;
    static inline Engine::SyncAction<> OnFormShown;

    void Awake() override;
    void InitClient();

    // Main thread.
    static UMPManager* Instance();
    static void InitConsentRequest(OnConsentFormShown callback);
    static void LoadAndShowConsentFormIfRequired(OnConsentFormShown callback);
    static void ShowConsentForm(OnConsentFormShown callback);
    static void LoadConsentForm(OnConsentFormLoaded callback);
    static void GetConsentRequirement(PrivacyOptionsRequirementStatus& requirementStatus, ConsentStatus& consentStatus);
    static bool RequiredToShowForm();

    static void ResetForWorld();
};

class IUmpClient {
public:
    virtual ~IUmpClient() = default;
    virtual void InitConsentRequest(UMPManager::OnConsentFormShown callback) = 0;
    virtual void LoadAndShowConsentFormIfRequired(UMPManager::OnConsentFormShown callback) = 0;
    virtual void GetConsentRequirement(PrivacyOptionsRequirementStatus& requirementStatus, ConsentStatus& consentStatus) = 0;
    virtual void ShowConsentForm(UMPManager::OnConsentFormShown callback) = 0;
    virtual void LoadConsentForm(UMPManager::OnConsentFormLoaded callback) = 0;
};

// The mediation SDK's consent flow, with the consent state read from the consent plugin.
class MaxUmpClient : public IUmpClient {
public:
    void InitConsentRequest(UMPManager::OnConsentFormShown callback) override;
    void LoadAndShowConsentFormIfRequired(UMPManager::OnConsentFormShown callback) override;
    void GetConsentRequirement(PrivacyOptionsRequirementStatus& requirementStatus, ConsentStatus& consentStatus) override;
    void ShowConsentForm(UMPManager::OnConsentFormShown callback) override;
    void LoadConsentForm(UMPManager::OnConsentFormLoaded callback) override;
    void ShowConsentFormNoGlobalCallback(UMPManager::OnConsentFormShown callback);
    static void LogError(const Engine::Sdk::MaxCmpError& error);
};

}  // namespace Korvalen::Ump
