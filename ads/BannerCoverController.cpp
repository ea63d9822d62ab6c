/*
 * Supplies the pixel scale of the screen and a banner height that does not vary with it.
 */
#include "ads/BannerCoverController.h"

#include "ads/AdsManager.h"

using namespace Engine;

Ref<BannerCoverController> BannerCoverController::Instance;

// 160 dpi counts as density 1, so 480 gives 3.
float BannerCoverController::ScreenDensity() { return Screen::dpi() / 160.0f; }
float BannerCoverController::AdaptiveBannerHeight() { return 50.0f; }

void BannerCoverController::Awake() {}
void BannerCoverController::Update() {}
void BannerCoverController::ToggerBannerCover(bool) {}
void BannerCoverController::SetBannerCoverSize(float) {}
