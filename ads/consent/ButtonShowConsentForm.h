#pragma once
// A button that reopens the consent form; hidden when the user is outside any consent region.
#include <string>

#include "ads/consent/UMPManager.h"
#include "platform/engine.h"
#include "platform/ui/InputField.h"

namespace Korvalen::Ump {

class ButtonShowConsentForm : public Engine::Component {
public:
    using ConsentFormShowFailed = Engine::Action<const std::string&>;

    bool disableIfNotRequired = true;
    bool autoAddListener = true;
    ConsentFormShowFailed onShowError;
    ConsentFormShowFailed& OnShowError() { return onShowError; }

    void Start() override;
    void Show();
    void LoadAndShow();
    // Main thread.
    void OnConsentFormShown(const UMPManager::CallbackData& callbackData);
};

// The development tools around the consent test device ids.
class RemoteConfigDeviceId : public Engine::Component {
public:
    static std::optional<std::string> GetRemoteDeviceIds(const std::string& configKey);
    static void LoadRemoteDeviceIds(const std::string& configKey);
};

class UMPDebugger : public Engine::Component {
public:
    static constexpr const char* DEVICE_ID_FOR_DEBUG_PP = "DeviceIdDebug";
    static constexpr char DEVICE_ID_SPLIT_CHAR = ',';

    Engine::Ref<Engine::InputField> deviceIdInput;

    void Start() override;
    void SetDeviceId();
    void Reset();

    static void CreateDeviceInputField();
    static std::optional<std::string> GetSavedDeviceIdDebug();
    static void SetSavedDeviceIdDebug(const std::string& value);
    static std::optional<std::vector<std::string>> GetSavedDeviceIdDebugList();
    // The panel resource "UMPDeviceIdInput".
    static void RegisterPrefab();
};

class ButtonShowDebugMenu : public Engine::Component {
public:
    void ShowDebugMenu();
};

}  // namespace Korvalen::Ump
