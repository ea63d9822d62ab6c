/*
 * Keeps one UI image alive across scene loads and shows, hides or resizes it as the backdrop of
 * the banner. Awake publishes the component and starts with the image hidden. Visibility and size
 * are separate calls, so a new height also applies to a hidden cover.
 */
#include "ads/BannerCoverController.h"

#include "ads/AdsManager.h"
#include "platform/format.h"
#include "platform/mediation_sdk.h"

using namespace Engine;

Ref<BannerCoverController> BannerCoverController::Instance;

namespace {
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] { BannerCoverController::Instance = nullptr; });
    return true;
}();
}  // namespace

float BannerCoverController::ScreenDensity() { return Sdk::MaxSdk::GetScreenDensity(); }
float BannerCoverController::AdaptiveBannerHeight() { return Sdk::MaxSdk::GetAdaptiveBannerHeight(); }

void BannerCoverController::Awake() {
    Instance = this;
    if (Image* image = _coverImage.get()) image->gameObject()->SetActive(false);
    Object::DontDestroyOnLoad(gameObject());
}

void BannerCoverController::Update() {
    if (Input::GetKeyDown(KeyCode::U)) SetBannerCoverSize(testY);
}

void BannerCoverController::ToggerBannerCover(bool isOn) {
    Image* image = _coverImage.get();
    if (!image) return;
    bool show = false;
    if (isOn) {  // the gate is asked only to show the cover
        // Reads the instance directly, because Instance() would create the manager just to answer
        // this question.
        AdsManager* manager = AdsManager::instance.get();
        // Without a manager nothing may show; its gate logs the same way.
        show = manager ? !manager->DoNotShowAds(AdPlacement::Common_Banner) : false;
        if (!manager) Debug::LogError("AdsManager has not been initialized.");
    }
    image->gameObject()->SetActive(show);
}

void BannerCoverController::SetBannerCoverSize(float sizeY) {
    Debug::Log("Size Y: " + Format("{0}", sizeY));
    if (sizeY == 0.0f) sizeY = 50.0f;
    const float density = ScreenDensity();
    Debug::Log("Screen Desity Is " + Format("{0}", density));
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    const float canvasHeight = canvasRect ? canvasRect->rect().height : static_cast<float>(Screen::height());
    // Height times density gives pixels; the share of the screen they fill is applied to the
    // canvas, plus 20 extra units. With sizeY 50, density 3, screen 2400 and canvas 1920: 150 /
    // 2400 * 1920 + 20 = 140.
    const float height = 20.0f + canvasHeight * (sizeY * density / static_cast<float>(Screen::height()));
    Debug::Log("Converted Height = " + Format("{0}", height));
    if (Image* image = _coverImage.get())
        if (RectTransform* rt = image->rectTransform())
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}
