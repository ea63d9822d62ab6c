// Stages 1 to 6 played by the built-in player with every interstitial filled by the test
// network: the level gate holds interstitials back until the configured level, the banner and
// its cover are up during play, and a locked pattern is unlocked by a finished rewarded advert.
#include <map>
#include <string>

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/CmFollowPath.h"
#include "platform/firebase_sdk.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/User.h"
#include "tests/e2e/E2eKit.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

using namespace Engine;

namespace {

GameplayController* Gameplay() { return dynamic_cast<GameplayController*>(Zarn::View::Manager::TopController()); }

class AdsAutoplay : public EngineTesting::EngineTest {};

TEST_F(AdsAutoplay, StagesOneToSixWithInterstitialsTheBannerAndARewardedUnlock) {
    Sdk::FirebaseSim::settings().remoteValues = {{"first_win_stage_show_ads", "3"}};
    App::GameOptions options;
    options.level = 1;
    options.autoplay = true;
    App::RegisterGame(options);
    TestAdsNetworkHelper::Install();
    GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
    App::StartGame(options);
    // The mediation's interstitials are what this run counts: the revenue booster, which would
    // show its own loaded ones in their place, stays off.
    Tollvik::AdsManager::AdsBoosterRevenue::Instance()->SetActive(false);
    TestAdsNetworkHelper* net = nullptr;

    std::map<std::string, int> firstLevelOf;  // interstitial placement -> level it first showed at
    size_t seenCalls = 0;
    bool bannerDuringPlay = false, coverDuringPlay = false;
    E2eKit::LockedPatternTap tap;

    const bool done = RunUntil(
        [&] {
            if (!net) net = TestAdsNetworkHelper::Current();
            GameplayController* game = Gameplay();
            if (!net || !game) return false;
            const int level = game->Scene_Data().stageId;
            for (; seenCalls < net->calls.size(); ++seenCalls) {
                const std::string& call = net->calls[seenCalls];
                // The level-complete interstitial (300) comes after the win has advanced the
                // profile: it belongs to the stage just won.
                if (call.rfind("ShowInterstitial ", 0) == 0) {
                    const std::string placement = call.substr(17);
                    firstLevelOf.emplace(placement, placement == "300" ? User::StageId() - 1 : level);
                }
            }
            if (dynamic_cast<CmFollowPath*>(game->LinkCmBehavior().Current())) {
                bannerDuringPlay =
                    bannerDuringPlay ||
                    (net->bannerVisible && AdsManager::instance->CurrentShowingBanner() == AdPlacement::Common_Banner);
                if (BannerCoverController* cover = BannerCoverController::Instance.get())
                    coverDuringPlay = coverDuringPlay || cover->_coverImage->gameObject()->activeInHierarchy();
            }
            tap.Step(*game);
            return User::StageId() == 7;
        },
        60 * 60 * 12);
    ASSERT_TRUE(done) << "stopped at level " << (Gameplay() ? Gameplay()->Scene_Data().stageId : 0);
    ASSERT_TRUE(net);

    // No interstitial before the configured level.
    ASSERT_TRUE(firstLevelOf.count("300"));
    // A won stage whose complete screen is left through a free claim goes on without one, so the
    // first may come a stage later than the gate.
    EXPECT_GE(firstLevelOf["300"], 3);
    EXPECT_LE(firstLevelOf["300"], 4);
    for (const auto& [placement, level] : firstLevelOf) EXPECT_GE(level, 3) << placement;
    // Confirming a segment asks for one from stage 5 on.
    ASSERT_TRUE(firstLevelOf.count("301"));
    EXPECT_GE(firstLevelOf["301"], 5);
    EXPECT_TRUE(bannerDuringPlay);
    EXPECT_TRUE(coverDuringPlay);
    EXPECT_EQ(net->Count("Reward 500"), 1);
    EXPECT_EQ(tap.unlockedAt, 2);
    EXPECT_FALSE(log.Contains(LogType::Exception, ""));
}

}  // namespace
