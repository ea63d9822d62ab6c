// A first launch as on a phone, played by the built-in player: "Main", the loading bar with the
// privacy policy, the first stage's home overlay, the stage won; the analytics and attribution
// logs of the run.
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "platform/firebase_sdk.h"
#include "screens/MainLoading.h"
#include "screens/PolicyController.h"
#include "services/User.h"
#include "tests/e2e/E2eKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using E2eKit::Gameplay;
using E2eKit::ReadFile;

class LaunchTest : public EngineTesting::EngineTest {};

TEST_F(LaunchTest, FirstLaunchThroughThePolicyToTheFirstStageAndItsWin) {
    Sdk::FirebaseSim::settings().remoteValues = {{"show_policy", "true"}, {"is_require_internet", "false"}};
    App::GameOptions options;
    options.level = 0;
    options.autoplay = true;
    App::RegisterGame(options);
    App::Launch(options);

    // The policy halts the bar; the player accepts it.
    ASSERT_TRUE(RunUntil([] {
        MainLoading* bar = MainLoading::TryGetInstance();
        return bar && bar->_policy && bar->_policy->activeSelf();
    }));
    ASSERT_TRUE(RunUntil([] { return PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0) == 1; }));

    // The bar covers the first stage until it completes into the home overlay, then goes.
    ASSERT_TRUE(RunUntil(
        [] {
            GameplayController* game = Gameplay();
            return game && game->_home && game->_home->gameObject()->activeSelf();
        },
        60 * 20));
    EXPECT_EQ(Gameplay()->Scene_Data().stageId, 1);
    EXPECT_TRUE(RunUntil([] { return !MainLoading::TryGetInstance(); }, 30));
    EXPECT_EQ(Zarn::View::Manager::SceneFadeDuration(), 0.15f);

    ASSERT_TRUE(RunUntil([] { return User::StageId() == 2; }, 60 * 180));

    Runtime::SendFocus(false);
    Frames(2);
    Runtime::SendFocus(true);
    Frames(30);

    const std::string events = ReadFile(dataDir + "/analytics.jsonl");
    const auto at = [&](const std::string& name) { return events.find("\"name\":\"" + name + "\""); };
    ASSERT_NE(at("Main_Show"), std::string::npos);
    ASSERT_NE(at("Policy_Btn_Accept_Tap"), std::string::npos);
    ASSERT_NE(at("Gameplay_Show"), std::string::npos);
    EXPECT_LT(at("Main_Show"), at("Policy_Btn_Accept_Tap"));
    EXPECT_LT(at("Policy_Btn_Accept_Tap"), at("Gameplay_Show"));
    ASSERT_NE(at("Home_Show"), std::string::npos);
    EXPECT_LT(at("Gameplay_Show"), at("Home_Show"));
    EXPECT_NE(at("Gameplay_Win_Stage_1"), std::string::npos);
    EXPECT_NE(ReadFile(dataDir + "/attribution.jsonl").find("\"in_background\""), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("OPEN_COUNT", 0), 1);
}

}  // namespace
