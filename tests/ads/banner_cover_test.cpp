// The banner cover: its height from the density, the banner height, the screen and the canvas,
// and its visibility following the ads manager's banner gate.
#include "ads/BannerCoverController.h"
#include "platform/mediation_sdk.h"
#include "platform/ui.h"
#include "tests/ads/AdsFixture.h"

using namespace Engine;

namespace {

class BannerCover : public AdsTest {
protected:
    void SetUp() override {
        // The screen and density are set before the base SetUp so that the world starts with them.
        // 2.75 times 160 is 440 dpi, which gives the density 2.75 found in the log.
        options.screenWidth = 1080;
        options.screenHeight = 2400;
        options.dpi = 2.75f * 160.0f;
        AdsTest::SetUp();
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo->AddComponent<Canvas>();
        auto* scaler = canvasGo->AddComponent<CanvasScaler>();
        // Matched by height, the canvas scale is 2400 / 1920 = 1.25 pixels a unit, so the 1080
        // width plays no part in the expected heights.
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1.0f;  // the canvas is 1920 high
        GameObject* coverGo = GameObject::CreateWith<RectTransform>("BannerCover", canvasGo->transform());
        image = GameObject::CreateWith<RectTransform>("Image", coverGo->transform())->AddComponent<Image>();
        controller = coverGo->AddComponent<BannerCoverController>();
        controller->_coverImage = image;
        controller->Awake();
        // One frame lets the canvas take its size before its height is read.
        Frames(1);
        canvasHeight = canvasGo->GetComponent<Canvas>()->rectTransform()->rect().height;
    }
    float Height() const { return image->rectTransform()->rect().height; }
    Image* image = nullptr;
    BannerCoverController* controller = nullptr;
    float canvasHeight = 0;
};

TEST_F(BannerCover, HeightIsTheBannersShareOfTheScreenInCanvasUnitsPlusAMargin) {
    ASSERT_FLOAT_EQ(canvasHeight, 1920.0f);
    // 50 dp at 2.75 is 137.5 of 2400 pixels. That share of 1920 is 110 canvas units, and the
    // margin of 20 makes 130.
    controller->SetBannerCoverSize(50);
    EXPECT_FLOAT_EQ(Height(), 130.0f);
    EXPECT_TRUE(log.Contains("Size Y: 50"));
    EXPECT_TRUE(log.Contains("Screen Desity Is 2.75"));
    EXPECT_TRUE(log.Contains("Converted Height = 130"));
}

TEST_F(BannerCover, ZeroHeightSizesAsFifty) {
    // Taken literally, 0 would leave only the margin of 20; the expected 130 is the result for 50.
    controller->SetBannerCoverSize(0);
    EXPECT_FLOAT_EQ(Height(), 130.0f);
}

TEST_F(BannerCover, TestKeySizesForItsHeight) {
    Key(KeyCode::U);
    EXPECT_FLOAT_EQ(Height(), 460.0f) << "200 dp at 2.75 is 550 of 2400 pixels: 440 canvas units and the margin";
}

TEST_F(BannerCover, TakesTheMediationSdksAdaptiveBannerHeight) {
    Engine::Sdk::MediationSim::settings().bannerHeight = 90;
    controller->SetBannerCoverSize(BannerCoverController::AdaptiveBannerHeight());
    EXPECT_FLOAT_EQ(Height(), 218.0f) << "90 dp at 2.75 is 247.5 of 2400 pixels: 198 canvas units and the margin";
    EXPECT_TRUE(log.Contains("Size Y: 90"));
}

TEST_F(BannerCover, ShownOnlyWhileTheBannerMayShow) {
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "hidden when created";
    // True is a request that the gate can turn down. Each step below changes one condition and
    // asks again.
    controller->ToggerBannerCover(true);
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "no manager yet";
    Manager();
    Offline();
    controller->ToggerBannerCover(true);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    Online();
    controller->ToggerBannerCover(true);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    // The cover is visible at this point, so the step also proves that a call with true hides it
    // once a callback claims the banner's placement.
    Manager()->configPlacementHideAds += [](AdPlacement::Type p) { return p == AdPlacement::Common_Banner; };
    controller->ToggerBannerCover(true);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

}  // namespace
