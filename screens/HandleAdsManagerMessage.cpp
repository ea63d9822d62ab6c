/*
 * Passes advert errors on: load failures go to analytics with the text cut to a fixed number of
 * characters, and show failures open a popup with the message.
 */
#include "screens/HandleAdsManagerMessage.h"

#include "ads/AdsManager.h"
#include "framework/screens/Manager.h"
#include "platform/format.h"
#include "screens/PopupData.h"
#include "services/FirebaseManager.h"

using namespace Engine;

namespace {
constexpr size_t MaxMessageLength = 40;

// The byte length of the first `count` characters of UTF-8 text (the whole text when it has
// no more); a character is a lead byte with its continuation bytes.
size_t BytesOfCharacters(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (continuation) continue;
        // Reached only at a lead byte, so a cut here never splits a character. For "éab" and count
        // 1, é fills bytes 0 and 1, and the next lead byte returns 2.
        if (characters == count) return i;
        ++characters;
    }
    return text.size();
}
}  // namespace

void HandleAdsManagerMessage::Start() {
    // Both handlers are static, so the hooks hold no pointer to this component.
    AdsManager::onAdLoadFailed += &HandleAdsManagerMessage::LogError;
    AdsManager::showErrorMessage += &HandleAdsManagerMessage::ShowError;
}

void HandleAdsManagerMessage::LogError(const std::string& message, const std::string& placementName) {
    std::string text = message;
    // A text of exactly 40 characters gives a cut equal to its size and passes whole, without the
    // warning.
    if (const size_t cut = BytesOfCharacters(text, MaxMessageLength); cut < text.size()) {
        Debug::LogWarning("Error message is longer than 40 characters. Excess characters will be trimmed");
        text.resize(cut);
    }
    FirebaseManager::LogEvent("AdsError_" + placementName, fbParamMessage, text);
}

void HandleAdsManagerMessage::ShowError(const RewardResult& msg, const std::string& placementName) {
    PopupData data;
    data.type = PopupData::PopupType::OK;
    data.text = Format("There was a problem displaying this ads. {0}. Please try again later.", msg.message);
    Zarn::View::Manager::Add("Popup", data);
}
