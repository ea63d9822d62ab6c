// The game's interstitial entry: the level gate, the global spacing, and the resume switch
// held off exactly until the continuation has run.
#include "ads/AdsManager.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "gameplay/gamescreen/AdsWrapper.h"
#include "gameplay/gamescreen/GameData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

using namespace Engine;
using Korvalen::AdsMediation::ShowAdOnAppResumeBase;

namespace {

class AdsWrapperTest : public EngineTesting::EngineTest {
protected:
    // The test network helper is installed before the manager is requested. canShowInter is static
    // and one test clears it, so it is set again for each test.
    void SetUp() override {
        EngineTest::SetUp();
        TestAdsNetworkHelper::Install();
        AdsManager::Instance();
        GameData::canShowInter = true;
    }
    // Both callbacks append to one trace, which therefore records their order as well as their
    // arguments.
    void Request(AdPlacement::Type placement = AdPlacement::Inter_ColorDone) {
        AdsWrapper::RequestAndShowInterstitial(
            placement,
            [this](bool shown) {
                trace.push_back(std::string("continue(") + (shown ? "true" : "false") + ")");
                resumeSwitchDuringContinuation = ShowAdOnAppResumeBase::overrideShowAdOnResume;
            },
            [this](bool closed) { trace.push_back(std::string("close(") + (closed ? "true" : "false") + ")"); });
    }
    std::vector<std::string> trace;
    // Starts as true, so a false found later must have been sampled inside the continuation.
    bool resumeSwitchDuringContinuation = true;
};

TEST_F(AdsWrapperTest, BelowTheLevelGateContinuesAtOnceAndLeavesTheResumeSwitch) {
    GameData::canShowInter = false;
    Request();
    // Both callbacks have run by the time Request returns, close first; this is the reverse of the
    // order when an advert is shown.
    EXPECT_EQ(trace, (std::vector<std::string>{"close(false)", "continue(false)"}));
    EXPECT_TRUE(ShowAdOnAppResumeBase::overrideShowAdOnResume);
}

TEST_F(AdsWrapperTest, HoldsResumeAdvertsOffUntilTheContinuationHasRun) {
    Request();
    // Between request and display the switch is already off and neither callback has run.
    EXPECT_FALSE(ShowAdOnAppResumeBase::overrideShowAdOnResume);
    EXPECT_TRUE(trace.empty());
    ASSERT_TRUE(RunUntil([this] { return !trace.empty(); }));
    EXPECT_EQ(trace, std::vector<std::string>{"continue(true)"}) << "the continuation runs at the display, before the close";
    EXPECT_FALSE(resumeSwitchDuringContinuation);
    EXPECT_TRUE(ShowAdOnAppResumeBase::overrideShowAdOnResume);
    ASSERT_TRUE(RunUntil([this] { return trace.size() == 2; }));
    EXPECT_EQ(trace.back(), "close(true)");
}

TEST_F(AdsWrapperTest, SecondRequestWithinTheGlobalSpacingContinuesAtOnce) {
    AdsManager::TIME_BETWEEN_ADS = 15;
    Request();
    ASSERT_TRUE(RunUntil([this] { return trace.size() == 2; }));
    trace.clear();
    // A different placement is refused too, so the 15 second spacing is shared and not kept per
    // placement.
    Request(AdPlacement::Inter_ButtonClick);
    EXPECT_EQ(trace, (std::vector<std::string>{"close(false)", "continue(false)"}));
}

TEST_F(AdsWrapperTest, ManagerRefusalRestoresTheSwitchThroughTheContinuation) {
    // The level gate is open here, so the refusal comes later, from the manager. The continuation
    // must still run, or the switch would stay off.
    Application::SetReachability(NetworkReachability::NotReachable);
    Request();
    EXPECT_EQ(trace, (std::vector<std::string>{"close(false)", "continue(false)"}));
    EXPECT_TRUE(ShowAdOnAppResumeBase::overrideShowAdOnResume);
}

}  // namespace
