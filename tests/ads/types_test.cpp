// The shared ad vocabulary where its text or state matters to other parts: placement text in
// event names and logs, network names in logs, and when an advert record may be shown.
#include "ads/AdObject.h"
#include "ads/AdRequestOption.h"
#include "tests/ads/AdsFixture.h"

using namespace Korvalen::AdsMediation;

namespace {

// Any integer makes a placement, negative ones included, and equality goes by that number: 301
// equals Inter_ColorDone without being the same object.
TEST(AdPlacementText, IsTheNumberItWasMadeFrom) {
    EXPECT_EQ(AdPlacement::Common_Rewarded.ToString(), "500");
    EXPECT_EQ(AdPlacement::App_Open_Ad.ToString(), "1005");
    EXPECT_EQ(AdPlacement::Type(-42).ToString(), "-42");
    EXPECT_EQ(AdPlacement::Type(301), AdPlacement::Inter_ColorDone);
}

// The list names every state tried besides Ready by hand, so a newly added state has to be entered
// here to be covered.
TEST(AdObjectState, OnlyAReadyRecordCanShow) {
    InterstitialAdObject ad(AdPlacement::Common_Interstitial, nullptr);
    EXPECT_EQ(ad.State(), AdObjectState::None);
    for (AdObjectState s : {AdObjectState::None, AdObjectState::Loading, AdObjectState::Showing, AdObjectState::Shown,
                            AdObjectState::Closed, AdObjectState::LoadFailed, AdObjectState::ShowFailed}) {
        ad.SetState(s);
        EXPECT_FALSE(ad.CanShow()) << static_cast<int>(s);
    }
    ad.SetState(AdObjectState::Ready);
    EXPECT_TRUE(ad.CanShow());
}

// The three-argument form has no place for a display callback; a caller who wants one sets the
// member afterwards.
TEST(AdRequestOptionMade, LeavesTheDisplayCallbackEmpty) {
    AdRequestOption o([](bool) {}, [](bool) {}, true);
    EXPECT_FALSE(o.onAdDisplay);
    EXPECT_TRUE(o.showLoading);
    EXPECT_EQ(BannerTransform().adPosition, AdPosition::Bottom);
    EXPECT_EQ(BannerTransform::defaultValue()->adPosition, AdPosition::Bottom);
    EXPECT_EQ(static_cast<int>(AdPosition::Unset), -1);
}

// The value 9 has no name, so the log falls back to its number, while None is logged by name. Both
// lookups return null.
TEST_F(AdsTest, UnknownNetworkIsLoggedByItsNumber) {
    EXPECT_EQ(Manager()->GetAdsNetworkHelper(static_cast<CustomMediation::AD_NETWORK>(9)), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Reference to ads Helper of 9 is null."));
    EXPECT_EQ(Manager()->GetAdsNetworkHelper(CustomMediation::AD_NETWORK::None), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Reference to ads Helper of None is null."));
}

}  // namespace
