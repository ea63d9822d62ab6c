// Returning from the background while an advert loads or shows, through the mediation adapter
// and the simulated SDK, with the components made in the game's order: the resume advert
// before the ads manager. An advert stays up across the background and its flow ends when the
// SDK closes it; only one gone without a close is ended on return, once.
#include "ads/AdsManager.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "tests/ads/MaxFixture.h"

namespace {

using Korvalen::AdsMediation::ShowAdOnAppResume;
using Korvalen::AdsMediation::ShowAdOnAppResumeBase;

class BackgroundReturn : public MaxTest {
protected:
    void SetUp() override {
        MaxTest::SetUp();
        // Four seconds keep an advert up well past the simulated return and the two frames after
        // it, yet let it close within the limits of 600 used below: at 60 frames a second it is
        // 240 frames.
        Sim::settings().rewarded.showSeconds = 4;
        Sim::settings().interstitial.showSeconds = 4;
        Sim::settings().appOpen.showSeconds = 4;
        resume = Engine::GameObject::Create("ShowAdOnAppResume")->AddComponent<ShowAdOnAppResume>();
        resume->SetAdPlacement(AdPlacement::Common_AppResume);
        manager = AdsManager::Instance();
        ASSERT_TRUE(AdsManager::Initialized());
    }
    // Both pause events go out in one call with no frame between them, so work that needs a frame
    // to run happens only in the Frames or RunUntil that follows.
    void Resume() {
        Engine::Runtime::SendPause(true);
        Engine::Runtime::SendPause(false);
    }
    RewardDelegate RecordReward() {
        return [this](RewardResult r) { rewards.push_back(r); };
    }
    // With nothing on screen the optional is empty and compares unequal to a format, so this is
    // simply false.
    bool Showing(const char* format) { return Sim::showingFormat() == std::optional<std::string>(format); }

    ShowAdOnAppResume* resume = nullptr;
    AdsManager* manager = nullptr;
    std::vector<RewardResult> rewards;
    std::vector<std::string> trace;
};

TEST_F(BackgroundReturn, ARewardedAdvertOnScreenKeepsItsRewardAndAnswersOnce) {
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecordReward());
    ASSERT_TRUE(RunUntil([&] { return Showing("REWARDED"); }, 300));
    Resume();
    // Two frames let the return take effect while the advert is still far from its own close, so
    // an answer here could only come from the return.
    Frames(2);
    EXPECT_TRUE(rewards.empty()) << "the return answered while the advert was up";
    EXPECT_TRUE(manager->ShowingRewardAd());
    ASSERT_TRUE(RunUntil([&] { return !rewards.empty(); }, 600));
    // Two more seconds give a second, late answer time to arrive before the count is checked.
    Frames(120);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, RewardResult::Type::Finished);
    EXPECT_FALSE(manager->ShowingRewardAd());
    EXPECT_FALSE(Sim::showingFormat());
}

TEST_F(BackgroundReturn, ARewardedAdvertStillLoadingIsShownAndRewardedAfterTheReturn) {
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecordReward());
    // Six frames should leave the request still loading. The assertion stops the test if the
    // advert is already up, because the return would then exercise the other case.
    Frames(6);
    ASSERT_FALSE(Sim::showingFormat());
    Resume();
    ASSERT_TRUE(RunUntil([&] { return !rewards.empty(); }, 900));
    Frames(120);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, RewardResult::Type::Finished);
    EXPECT_EQ(Sim::Count("ShowRewardedAd"), 1);
    EXPECT_FALSE(Sim::showingFormat()) << "no advert left on screen without its flow";
}

TEST_F(BackgroundReturn, AnInterstitialOnScreenRunsItsContinuationWhenTheSdkClosesIt) {
    // The null leaves out the loaded callback, so the trace can hold only display and closed
    // entries.
    Korvalen::AdsMediation::AdRequestOption option(
        nullptr, [this](bool ok) { trace.push_back(ok ? "closed(true)" : "closed(false)"); }, false);
    option.onAdDisplay = [this](bool ok) { trace.push_back(ok ? "display(true)" : "display(false)"); };
    manager->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, option);
    ASSERT_TRUE(RunUntil([&] { return Showing("INTER"); }, 300));
    Frames(10);
    Resume();
    Frames(2);
    EXPECT_TRUE(manager->ShowingInterstitial());
    EXPECT_EQ(trace, std::vector<std::string>{"display(true)"});
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::Ready) << "no app-open advert over the interstitial";
    ASSERT_TRUE(RunUntil([&] { return !manager->ShowingInterstitial(); }, 600));
    Frames(60);
    // Comparing the whole list catches a callback that is missing, doubled or out of order, not
    // just a wrong value.
    EXPECT_EQ(trace, (std::vector<std::string>{"display(true)", "closed(true)"}));
    EXPECT_FALSE(Sim::showingFormat());
}

TEST_F(BackgroundReturn, TheResumeAdvertStaysUpWithTheBannerHiddenUnderIt) {
    const std::string bannerUnit = Engine::Sdk::MediationAccount::Current().bannerUnit;
    bool loaded = false;
    // The advert has to be loaded before the return, as the test never asks for it to be shown:
    // Resume is what puts it up.
    manager->RequestAppOpenAd(
        AdPlacement::Common_AppResume, [&](bool ok) { loaded = ok; }, false);
    manager->ShowBanner(AdPlacement::Common_Banner, nullptr);
    ASSERT_TRUE(RunUntil([&] { return loaded && Sim::bannerVisible(bannerUnit); }, 600));
    Resume();
    Frames(2);
    EXPECT_TRUE(manager->ShowingAppOpenAd()) << "the advert was ended in the frame it started";
    EXPECT_TRUE(Showing("APPOPEN"));
    EXPECT_FALSE(Sim::bannerVisible(bannerUnit)) << "the banner is drawn over the advert";
    EXPECT_FALSE(manager->CurrentShowingBanner());
    ASSERT_TRUE(RunUntil([&] { return !manager->ShowingAppOpenAd(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return Sim::bannerVisible(bannerUnit); }, 300)) << "the banner comes back";
    EXPECT_EQ(Sim::Count("ShowAppOpenAd"), 1);
}

TEST_F(BackgroundReturn, AnAdvertGoneWithoutItsCloseIsEndedOnceAndAGrantedRewardStands) {
    struct Case {
        const char* name;
        bool rewardFirst;
        RewardResult::Type outcome;
    };
    for (const Case c : {Case{"before the reward", false, RewardResult::Type::Canceled},
                         Case{"after the reward", true, RewardResult::Type::Finished}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the list is emptied first and the count of 1 below is
        // per case.
        rewards.clear();
        // The SDK's close would come much later: only the loss ends the advert.
        Sim::settings().rewarded.lateClose = 1;
        Sim::settings().rewarded.lateCloseSeconds = 600;
        AdsManager::Reward(AdPlacement::Common_Rewarded, RecordReward());
        ASSERT_TRUE(RunUntil([&] { return Showing("REWARDED"); }, 300));
        if (c.rewardFirst) {
            // Waiting until the adapter's advert reads Shown puts the loss after the grant, so
            // Finished is expected. Without this wait the loss comes earlier and the result is
            // Canceled.
            auto* adapter = Adapter::instance.get();
            ASSERT_TRUE(RunUntil([&] { return adapter->currentRewardAd->state == State::Shown; }, 600));
        }
        Sim::LoseShownAdvert();
        Resume();
        Frames(2);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].type, c.outcome);
        EXPECT_FALSE(manager->ShowingRewardAd());
        // The second return finds the flow already ended and must not answer again, so the count
        // stays at 1.
        Resume();
        Frames(60);
        EXPECT_EQ(rewards.size(), 1u);
    }
}

}  // namespace
