/*
 * Gives the game one static entry point for consent and forwards each request to a client object,
 * here one built on the MAX mediation SDK. The manager is a scene singleton that creates itself on
 * first use. The client derives the consent state from two plugin answers and reports a form's
 * outcome first through the shared static events, then through the caller's own callback. Those
 * last two run on the SDK's thread, so listeners that touch scene objects must switch threads
 * themselves.
 */
#include "ads/consent/UMPManager.h"

#include "ads/consent/ConsentChecker.h"
#include "platform/format.h"
#include "platform/sdk/SdkThread.h"

namespace Korvalen::Ump {

using Engine::Debug;

namespace {
// Initializing this constant registers the hook at program start; the value itself carries
// nothing. The hook drops static state that would otherwise outlive a world.
const bool g_ResetHook = [] {
    Engine::Runtime::AddResetHook([] {
        UMPManager::ResetForWorld();
        ConsentChecker::Reset();
    });
    return true;
}();
}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

const char* ToString(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::Unknown: return "Unknown";
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
    }
    return "Unknown";
}

// ---- the manager -------------------------------------------------------------------------------

void UMPManager::Awake() {
    // A second manager destroys its own object and returns before creating a client, so the first
    // one keeps its place.
    if (UMPManager* live = instance.get(); live && live != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::Object::DontDestroyOnLoad(gameObject());
    InitClient();
}

void UMPManager::InitClient() { _client = std::make_shared<MaxUmpClient>(); }

UMPManager* UMPManager::Instance() {
    if (UMPManager* live = instance.get()) return live;
    auto* go = Engine::GameObject::Create("UMPManager temp");
    // The forwarders below use _client straight after Instance(), and it is Awake that fills it
    // through InitClient, so this relies on Awake running within AddComponent.
    auto* manager = go->AddComponent<UMPManager>();
    instance = manager;
    return manager;
}

void UMPManager::InitConsentRequest(OnConsentFormShown callback) { Instance()->_client->InitConsentRequest(std::move(callback)); }
void UMPManager::LoadAndShowConsentFormIfRequired(OnConsentFormShown callback) {
    Instance()->_client->LoadAndShowConsentFormIfRequired(std::move(callback));
}
void UMPManager::ShowConsentForm(OnConsentFormShown callback) { Instance()->_client->ShowConsentForm(std::move(callback)); }
void UMPManager::LoadConsentForm(OnConsentFormLoaded callback) { Instance()->_client->LoadConsentForm(std::move(callback)); }
void UMPManager::GetConsentRequirement(PrivacyOptionsRequirementStatus& requirementStatus, ConsentStatus& consentStatus) {
    Instance()->_client->GetConsentRequirement(requirementStatus, consentStatus);
}

bool UMPManager::RequiredToShowForm() {
    PrivacyOptionsRequirementStatus requirement;
    ConsentStatus consent;
    GetConsentRequirement(requirement, consent);
    // An Unknown consent status still counts as needing the form: in a consent region, a failed
    // canShowAds call gives true, while a canShowAds answer of true gives Obtained and so false.
    return requirement == PrivacyOptionsRequirementStatus::Required && consent != ConsentStatus::Obtained;
}

// Listeners are cleared along with the instance, so code that subscribed in the old world must
// subscribe again.
void UMPManager::ResetForWorld() {
    instance = nullptr;
    OnFormError.Clear();
    OnToggleLoading.Clear();
    OnFormClosed.Clear();
    OnFormShown.Clear();
}

// ---- the mediation SDK's consent flow ----------------------------------------------------------

void MaxUmpClient::InitConsentRequest(UMPManager::OnConsentFormShown) {
    Debug::Log("MAX's UMP will be initialized in MAX ad's initialization.");
}

void MaxUmpClient::LoadAndShowConsentFormIfRequired(UMPManager::OnConsentFormShown callback) {
    PrivacyOptionsRequirementStatus requirement;
    ConsentStatus consent;
    GetConsentRequirement(requirement, consent);
    // The check decides just whether OnFormShown is raised; the SDK call below is made either way.
    if (requirement == PrivacyOptionsRequirementStatus::Required && consent != ConsentStatus::Obtained) UMPManager::OnFormShown();
    ShowConsentFormNoGlobalCallback(std::move(callback));
}

void MaxUmpClient::GetConsentRequirement(PrivacyOptionsRequirementStatus& requirementStatus, ConsentStatus& consentStatus) {
    const std::optional<bool> gdpr = ConsentChecker::IsGdpr();
    // The plugin's answer has three outcomes: a failed call is Unknown, true is Required and false
    // is NotRequired.
    requirementStatus = !gdpr ? PrivacyOptionsRequirementStatus::Unknown
                        : *gdpr ? PrivacyOptionsRequirementStatus::Required
                                : PrivacyOptionsRequirementStatus::NotRequired;
    const std::optional<bool> canShow = ConsentChecker::GetCanShowAds();
    if (!canShow) consentStatus = ConsentStatus::Unknown;
    else if (*canShow) consentStatus = ConsentStatus::Obtained;
    else {
        Debug::LogWarning("canShowAd is false, consent status can be wrong.");
        // The cast carries the number over, so Unknown, NotRequired and Required must keep equal
        // values in both enums. With isGDPR true and canShowAds false, the result is Required for
        // both.
        consentStatus = static_cast<ConsentStatus>(static_cast<int>(requirementStatus));
    }
}

void MaxUmpClient::ShowConsentForm(UMPManager::OnConsentFormShown callback) {
    // Raised before the SDK is asked, so listeners hear it even if the form then fails;
    // OnFormError or OnFormClosed follows.
    UMPManager::OnFormShown();
    ShowConsentFormNoGlobalCallback(std::move(callback));
}

void MaxUmpClient::LoadConsentForm(UMPManager::OnConsentFormLoaded callback) {
    Debug::Log("MAX UMP does not have load consent form function, will always return success.");
    // Answers before returning, on the caller's thread, with empty data that carries no error.
    if (callback) callback(UMPManager::CallbackData{});
}

// The completion runs on the SDK's thread.
void MaxUmpClient::ShowConsentFormNoGlobalCallback(UMPManager::OnConsentFormShown callback) {
    Engine::Sdk::MaxCmpService::ShowCmpForExistingUser([callback](const std::optional<Engine::Sdk::MaxCmpError>& error) {
        if (error) {
            // Also raises OnFormError, so the shared event comes before the caller's callback, and
            // OnFormClosed is not raised on this path.
            LogError(*error);
            if (callback) callback(UMPManager::CallbackData{error, error->Message});
            return;
        }
        UMPManager::OnFormClosed(UMPManager::CallbackData{});
        if (callback) callback(UMPManager::CallbackData{});
    });
}

void MaxUmpClient::LogError(const Engine::Sdk::MaxCmpError& error) {
    // The log line is passed to the main thread, but OnFormError below is raised right here on the
    // SDK's thread.
    Engine::Sdk::LogOnMainThread(Engine::LogType::Error, Engine::Format("Form error. Code: {0}, message: {1}",
                                                                        std::string(Engine::Sdk::ToString(error.Code)), error.Message));
    UMPManager::OnFormError(UMPManager::CallbackData{error, error.Message});
}

}  // namespace Korvalen::Ump
