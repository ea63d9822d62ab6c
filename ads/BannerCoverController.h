#pragma once
// A persistent UI image under the strip where the banner advert is drawn, so that the game does
// not show through around the banner. Shown only while the ads manager allows the banner.
#include "platform/engine.h"
#include "platform/ui.h"

class BannerCoverController : public Engine::Component {
public:
    static Engine::Ref<BannerCoverController> Instance;

    Engine::Ref<Engine::Image> _coverImage;
    // Banner height used by the test key (U).
    float testY = 200.0f;

    void ToggerBannerCover(bool isOn);
    // `sizeY`: the banner height in density-independent pixels.
    void SetBannerCoverSize(float sizeY);

    // The screen density and the adaptive banner height (density-independent pixels) for the
    // full screen width, as the mediation SDK reports them.
    static float ScreenDensity();
    static float AdaptiveBannerHeight();

    void Awake() override;
    void Update() override;
};
