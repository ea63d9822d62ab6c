// A run on the default device (no device profile), as a new user has it: stages 1 to 6 played
// by the built-in player with the real mediation adapter and the simulated SDK, a rewarded
// advert unlocks a locked pattern, an interstitial and the banner show, no error is logged; the
// next launch shows its launch advert within about two seconds.
#include <string>

#include "app/DeviceOptions.h"
#include "app/GameScenes.h"
#include "gameplay/lines/CmFollowPath.h"
#include "platform/admob_sdk.h"
#include "platform/mediation_sdk.h"
#include "services/User.h"
#include "tests/e2e/E2eKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using E2eKit::Gameplay;
using Sim = Engine::Sdk::MediationSim;

class DefaultDevice : public EngineTesting::EngineTest {
protected:
    void LaunchOnTheDefaultDevice() {
        std::string error;
        ASSERT_TRUE(App::ApplyTestDeviceProfile(error)) << error;
        App::GameOptions options;
        options.autoplay = true;
        App::RegisterGame(options);
        App::Launch(options);
    }
    void ExpectNoErrorLogged() {
        for (const auto& line : log.lines()) {
            EXPECT_NE(line.type, LogType::Error) << line.text;
            EXPECT_NE(line.type, LogType::Exception) << line.text;
        }
    }
};

TEST_F(DefaultDevice, SixStagesWithTestAdvertsThenALaunchAdvertAtTheNextLaunch) {
    LaunchOnTheDefaultDevice();
    const std::string bannerUnit = Engine::Sdk::MediationAccount::Current().bannerUnit;
    bool bannerDuringPlay = false;
    E2eKit::LockedPatternTap tap;
    const bool done = RunUntil(
        [&] {
            GameplayController* game = Gameplay();
            if (!game) return false;
            if (dynamic_cast<CmFollowPath*>(game->LinkCmBehavior().Current()))
                bannerDuringPlay = bannerDuringPlay || Sim::bannerVisible(bannerUnit);
            tap.Step(*game);
            return User::StageId() == 7;
        },
        60 * 60 * 15);
    ASSERT_TRUE(done) << "stopped at level " << (Gameplay() ? Gameplay()->Scene_Data().stageId : 0);
    EXPECT_EQ(Sim::Count("ShowRewardedAd"), 1);
    EXPECT_EQ(tap.unlockedAt, 2) << "the rewarded advert unlocks the pattern";
    EXPECT_GE(Sim::Count("ShowInterstitial") + Engine::Sdk::Admob::AdmobSim::showCalls(), 1);
    EXPECT_TRUE(bannerDuringPlay);
    ExpectNoErrorLogged();

    // The next launch, on the same device.
    Runtime::Shutdown();
    Restart();
    log.Clear();
    LaunchOnTheDefaultDevice();
    int frames = 0;
    const bool shown = RunUntil(
        [&] {
            ++frames;
            return Sim::showingFormat() == std::optional<std::string>("APPOPEN");
        },
        60 * 12);
    ASSERT_TRUE(shown) << "no launch advert";
    EXPECT_LE(frames, 60 * 2.5) << "the launch advert came after " << frames / 60.0 << " s";
    ExpectNoErrorLogged();
}

}  // namespace
