#include "screens/HandleAdsManagerMessage.h"

#include "ads/AdsManager.h"
#include "framework/screens/Manager.h"
#include "platform/format.h"
#include "screens/PopupData.h"
#include "services/FirebaseManager.h"

using namespace Engine;

namespace {
constexpr size_t MaxMessageLength = 40;
}

void HandleAdsManagerMessage::Start() {
    AdsManager::onAdLoadFailed += &HandleAdsManagerMessage::LogError;
    AdsManager::showErrorMessage += &HandleAdsManagerMessage::ShowError;
}

void HandleAdsManagerMessage::LogError(const std::string& message, const std::string& placementName) {
    std::string text = message;
    if (text.size() > MaxMessageLength) {
        Debug::LogWarning("Error message is longer than 40 characters. Excess characters will be trimmed");
        text = text.substr(0, MaxMessageLength);
    }
    FirebaseManager::LogEvent("AdsError_" + placementName, fbParamMessage, text);
}

void HandleAdsManagerMessage::ShowError(const RewardResult& msg, const std::string& placementName) {
    PopupData data;
    data.type = PopupData::PopupType::OK;
    data.text = Format("There was a problem displaying this ads. {0}. Please try again later.", msg.message);
    Zarn::View::Manager::Add("Popup", data);
}
