/*
 * Gives the three methods empty bodies, so calling them has no effect.
 */
#include "screens/HandleAdsManagerMessage.h"

#include "ads/AdsManager.h"

void HandleAdsManagerMessage::LogError(const std::string&, const std::string&) {}
void HandleAdsManagerMessage::ShowError(const RewardResult&, const std::string&) {}
void HandleAdsManagerMessage::Start() {}
