/*
 * Keeps the resume-advert object alive across scene loads and lets its advert placement be changed
 * while running.
 */
#include "ads/ShowAdOnAppResumeBase.h"

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"

using namespace Engine;

namespace Korvalen::AdsMediation {

// The object outlives its first scene, so the cooldown and banner fields are not lost on a scene
// change.
void ShowAdOnAppResumeBase::Start() { Object::DontDestroyOnLoad(gameObject()); }
bool ShowAdOnAppResumeBase::ShowingInterOrRewardAd() { return false; }
void ShowAdOnAppResumeBase::OnOpenAdClose(bool) {}
void ShowAdOnAppResumeBase::SetAdPlacement(AdPlacement::Type placement) { appOpenAdPlacement = placement; }
void ShowAdOnAppResumeBase::OnApplicationPause(bool) {}
void ShowAdOnAppResumeBase::Update() {}
void ShowAdOnAppResumeBase::RestoreBanner(AdPlacement::Type, std::shared_ptr<BannerTransform>) {}

}  // namespace Korvalen::AdsMediation
