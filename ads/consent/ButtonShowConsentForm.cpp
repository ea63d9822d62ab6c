/*
 * Shows the consent form again on a button press and manages the device ids used for consent
 * tests. A press goes through UMPManager, and the result comes back through Dispatcher, where only
 * a form error reaches onShowError. The device ids live as one comma-separated text in
 * PlayerPrefs: the remote configuration and the input panel both write it, and
 * GetSavedDeviceIdDebugList splits it for use. The panel is built by the prefab function
 * registered here and destroys itself on Save or Cancel.
 */
#include "ads/consent/ButtonShowConsentForm.h"

#include "framework/core/widgets/UiBuilder.h"
#include "platform/dispatcher.h"
#include "platform/ui.h"
#include "services/FirebaseRemoteConfigHelper.h"

namespace Korvalen::Ump {

using namespace Engine;

void ButtonShowConsentForm::Start() {
    // Only NotRequired hides the button. An Unknown requirement leaves it visible, so a state that
    // is not settled yet does not take the choice away from the user.
    if (disableIfNotRequired) {
        PrivacyOptionsRequirementStatus requirement;
        ConsentStatus consent;
        UMPManager::GetConsentRequirement(requirement, consent);
        gameObject()->SetActive(requirement != PrivacyOptionsRequirementStatus::NotRequired);
    }
    if (autoAddListener)
        if (auto* button = GetComponent<Button>()) {
            // The click handler keeps a Ref and tests it on each click, so a click that comes
            // after the component is gone does nothing.
            Ref<ButtonShowConsentForm> self(this);
            button->onClick += [self] {
                if (auto* b = self.get()) b->LoadAndShow();
            };
        }
}

void ButtonShowConsentForm::LoadAndShow() {
    // The overlay goes on before the request, so the user sees a reaction while the form loads.
    // The matching switch-off below stands outside the test of the button, otherwise a button
    // destroyed meanwhile would leave the overlay on.
    UMPManager::OnToggleLoading(true);
    Ref<ButtonShowConsentForm> self(this);
    // The consent flow ends on the SDK's thread: the button is a scene object, so the answer runs
    // on the main thread, the form's outcome first and then the end of the loading overlay.
    UMPManager::ShowConsentForm([self](const UMPManager::CallbackData& data) {
        Dispatcher::Enqueue([self, data] {
            if (auto* b = self.get()) b->OnConsentFormShown(data);
            UMPManager::OnToggleLoading(false);
        });
    });
}

// The same request without the loading overlay.
void ButtonShowConsentForm::Show() {
    Ref<ButtonShowConsentForm> self(this);
    UMPManager::ShowConsentForm([self](const UMPManager::CallbackData& data) {
        Dispatcher::Enqueue([self, data] {
            if (auto* b = self.get()) b->OnConsentFormShown(data);
        });
    });
}

void ButtonShowConsentForm::OnConsentFormShown(const UMPManager::CallbackData& callbackData) {
    // FormError alone decides. A result that carries a Message but no error raises nothing.
    if (callbackData.FormError)
        onShowError("CMP Form not supported on this device. " + callbackData.Message.value_or(""));
}

// ---- development device ids --------------------------------------------------------------------

std::optional<std::string> RemoteConfigDeviceId::GetRemoteDeviceIds(const std::string& configKey) {
    // No value means the configuration is not ready, while an empty text means the key has no
    // value. LoadRemoteDeviceIds ignores both, so ids saved earlier are kept.
    if (!FirebaseRemoteConfigHelper::HasInitialized(true)) return std::nullopt;
    return FirebaseRemoteConfigHelper::GetString(configKey, std::string());
}

void RemoteConfigDeviceId::LoadRemoteDeviceIds(const std::string& configKey) {
    auto text = GetRemoteDeviceIds(configKey);
    if (text && !text->empty()) UMPDebugger::SetSavedDeviceIdDebug(*text);
}

void UMPDebugger::Start() {
    if (InputField* field = deviceIdInput.get()) field->SetText(GetSavedDeviceIdDebug().value_or(""));
}

void UMPDebugger::SetDeviceId() {
    // An empty field is saved too, and GetSavedDeviceIdDebugList then reports no list.
    if (InputField* field = deviceIdInput.get()) SetSavedDeviceIdDebug(field->text());
    Debug::LogError("UMP Debugger only support Google UMP.");
    Object::Destroy(gameObject());
}

// Closes the panel without saving, so the stored ids stay as they were.
void UMPDebugger::Reset() { Object::Destroy(gameObject()); }

void UMPDebugger::CreateDeviceInputField() {
    auto prefab = Resources::Load<Prefab>("UMPDeviceIdInput");
    if (prefab) Instantiate(*prefab, nullptr);
}

std::optional<std::string> UMPDebugger::GetSavedDeviceIdDebug() {
    if (!PlayerPrefs::HasKey(DEVICE_ID_FOR_DEBUG_PP)) return std::nullopt;
    return PlayerPrefs::GetString(DEVICE_ID_FOR_DEBUG_PP);
}

void UMPDebugger::SetSavedDeviceIdDebug(const std::string& value) {
    PlayerPrefs::SetString(DEVICE_ID_FOR_DEBUG_PP, value);
}

std::optional<std::vector<std::string>> UMPDebugger::GetSavedDeviceIdDebugList() {
    auto text = GetSavedDeviceIdDebug();
    if (!text || text->empty()) return std::nullopt;
    std::vector<std::string> ids;
    size_t start = 0;
    // For "a,b" the first pass finds the comma at 1, stores "a" and moves start to 2; the second
    // finds none, stores "b" and ends. Nothing is trimmed or dropped: "a,,b" gives three items,
    // the middle one empty.
    for (;;) {
        const size_t comma = text->find(DEVICE_ID_SPLIT_CHAR, start);
        ids.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

void ButtonShowDebugMenu::ShowDebugMenu() { UMPDebugger::CreateDeviceInputField(); }

namespace {
using Vesmer::GameUI::UiBuilder;
const Vector2 kCentre{0.5f, 0.5f};

Text* PanelText(Transform* parent, const std::string& text, Vector2 position, Vector2 size) {
    return UiBuilder::Label("Text", parent, text, 48, kCentre, position, size, Color::black());
}

Button* PanelButton(Transform* parent, const std::string& label, Vector2 position) {
    return UiBuilder::TextButton(label, parent, label, kCentre, position, {360, 130}, {}, UiBuilder::kButtonColor, 48,
                                 Color::black());
}
}  // namespace

void UMPDebugger::RegisterPrefab() {
    Resources::RegisterPrefab("UMPDeviceIdInput", [](Transform* parent) {
        GameObject* root = UiBuilder::OverlayCanvas("UMPDeviceIdInput", parent, 900);
        auto* debugger = root->AddComponent<UMPDebugger>();
        Image* panel =
            UiBuilder::Panel("Panel", root->transform(), kCentre, {0, 0}, {900, 700}, {0.95f, 0.95f, 0.95f, 1});
        PanelText(panel->transform(), "Consent test device ids", {0, 250}, {860, 100});
        Image* fieldFace =
            UiBuilder::Panel("DeviceIdField", panel->transform(), kCentre, {0, 60}, {820, 120}, Color::white());
        auto* field = fieldFace->gameObject()->AddComponent<InputField>();
        field->textComponent = PanelText(fieldFace->transform(), "", {}, {800, 110});
        // Start and SetDeviceId reach the field only through this Ref and skip it while it is
        // null.
        debugger->deviceIdInput = field;
        Ref<UMPDebugger> self(debugger);
        PanelButton(panel->transform(), "Save", {-200, -200})->onClick += [self] {
            if (auto* d = self.get()) d->SetDeviceId();
        };
        PanelButton(panel->transform(), "Cancel", {200, -200})->onClick += [self] {
            if (auto* d = self.get()) d->Reset();
        };
        return root;
    });
}

}  // namespace Korvalen::Ump
