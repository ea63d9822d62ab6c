// Ten stages played by the built-in player while the simulated adverts fail to load, never
// answer, fail to display and close late, and the network drops every 30 s: the game goes on,
// every stage is won once and the progress is saved.
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "platform/firebase_sdk.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk/DeviceProfile.h"
#include "services/User.h"
#include "tests/support/EngineFixture.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

constexpr const char* FaultyDevice = R"({
  "account": {"maxSdkKey": "soak-key", "maxBannerUnit": "00000000000000b1", "maxInterstitialUnit": "00000000000000a1",
              "maxRewardedUnit": "00000000000000c1", "maxAppOpenUnit": "00000000000000d1"},
  "mediation": {
    "seed": 3,
    "interstitial": {"fill": 0.7, "noAnswer": 0.2, "displayFailure": 0.2, "lateClose": 0.3, "loadLatency": 1.0,
                     "showSeconds": 2, "lateCloseSeconds": 25, "revenue": 0.0123},
    "rewarded": {"fill": 0.7, "noAnswer": 0.2, "displayFailure": 0.2, "lateClose": 0.3, "showSeconds": 3, "lateCloseSeconds": 25},
    "banner": {"fill": 0.6, "reloadSeconds": 10},
    "appOpen": {"fill": 0.6, "noAnswer": 0.3, "lateClose": 0.3, "lateCloseSeconds": 25}
  },
  "admob": {"defaults": {"fill": 0.5, "noAnswer": 0.2, "displayFailure": 0.2, "lateClose": 0.3, "lateCloseSeconds": 25}},
  "network": {"dropEvery": 30, "dropFor": 5}
})";

class AdsSoakTest : public EngineTesting::EngineTest {};

TEST_F(AdsSoakTest, TenStagesWithFaultyAdvertsAndADroppingNetwork) {
    std::string error;
    ASSERT_TRUE(Engine::Sdk::ApplyDeviceProfile(*Engine::JsonUtil::Parse(FaultyDevice), error)) << error;
    // Interstitials from the first win on, with little spacing, so that many are asked for.
    Engine::Sdk::FirebaseSim::SetRemoteValue("first_win_stage_show_ads", "1");
    Engine::Sdk::FirebaseSim::SetRemoteValue("time_between_inter_sec", "5");
    App::GameOptions options;
    options.level = 1;
    options.autoplay = true;
    App::RegisterGame(options);
    App::StartGame(options);

    // Each stage is won once, in order: a continuation run twice would skip one or win twice.
    for (int level = 1; level <= 10; ++level) {
        const bool won = RunUntil([level] { return User::StageId() >= level + 1; }, 60 * 60 * 6);
        ASSERT_TRUE(won) << "stage " << level << " not won by frame " << Engine::Time::frameCount();
        ASSERT_EQ(User::StageId(), level + 1) << "after stage " << level;
    }
    Frames(60);
    Engine::PlayerPrefs::Save();
    const std::string events = ReadFile(dataDir + "/analytics.jsonl");
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(Count(events, "\"Gameplay_Win_Stage_" + std::to_string(level) + "\""), 1) << level;
    EXPECT_GT(Engine::Sdk::MediationSim::Count("LoadInterstitial"), 0);
    EXPECT_GT(Engine::Sdk::MediationSim::Count("ShowInterstitial"), 0);
    // The progress is in the store on disk.
    EXPECT_NE(ReadFile(dataDir + "/prefs.json").find("USER_DATA"), std::string::npos);
    EXPECT_GE(User::StageId(), 11);
}

}  // namespace
