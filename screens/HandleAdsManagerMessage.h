#pragma once
// Installs the ads manager's error hooks: every advert error becomes the analytics event
// "AdsError_<placement>", and a rewarded failure the player should see opens an OK popup.
#include <string>

#include "ads/RewardResult.h"
#include "platform/engine.h"

class HandleAdsManagerMessage : public Engine::Component {
public:
    static constexpr const char* fbParamMessage = "message";

    static void LogError(const std::string& message, const std::string& placementName);
    static void ShowError(const RewardResult& msg, const std::string& placementName);

    void Start() override;
};
