// The app-open advert on return to the application: when it shows, the banner and its cover
// around it, the cool-down and the skip count, and the banner's return after a refusal.
#include "ads/BannerCoverController.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "platform/ui.h"
#include "tests/ads/AdsFixture.h"

using namespace Engine;
using Korvalen::AdsMediation::AdPosition;
using Korvalen::AdsMediation::BannerTransform;
using Korvalen::AdsMediation::ShowAdOnAppResume;
using Korvalen::AdsMediation::ShowAdOnAppResumeBase;

namespace {

// Fixture with an app-open advert requested in advance, a banner cover wired by hand and a
// scripted advert length, so a test only has to simulate the return and let time pass. Tests then
// compare three things: the calls recorded by the test network, the visibility of banner and
// cover, and the state of the resume component. That state tells a blocked return (still Ready)
// from one that went ahead (OnCooldown).
class Resume : public AdsTest {
public:
    void SetUp() override {
        AdsTest::SetUp();
        // The game's order: the resume component is created before the manager.
        resume = GameObject::Create("ShowAdOnAppResume")->AddComponent<ShowAdOnAppResume>();
        resume->SetAdPlacement(AdPlacement::Common_AppResume);
        net = Net();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* coverGo = GameObject::CreateWith<RectTransform>("BannerCover", canvas->transform());
        Image* image = GameObject::CreateWith<RectTransform>("Image", coverGo->transform())->AddComponent<Image>();
        auto* controller = coverGo->AddComponent<BannerCoverController>();
        controller->_coverImage = image;
        controller->Awake();  // the image is wired after creation, as the scene would have it
        cover = image->gameObject();
        TestAdsNetworkHelper::script.showSeconds = 1;
        // Requested here so that the first return can have an advert to show; it also counts as
        // the first of the two requests the restore test expects.
        Manager()->RequestAppOpenAd(AdPlacement::Common_AppResume, nullptr, false);
        Frames(1);
    }
    void ShowBannerAndCover() {
        Manager()->ShowBanner(AdPlacement::Common_Banner, std::make_shared<BannerTransform>(AdPosition::Top), nullptr);
        Seconds(1);
        BannerCoverController::Instance->ToggerBannerCover(true);
        ASSERT_TRUE(net->bannerVisible);
        ASSERT_TRUE(cover->activeSelf());
    }
    // Cumulative over the whole test, so a second advert reads as 2, not 1.
    int Shown() const { return net->Count("ShowAppOpenAd 601"); }

    // Public because the BlockCase lambdas reach the component through the fixture from outside
    // the class.
    TestAdsNetworkHelper* net = nullptr;
    ShowAdOnAppResume* resume = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(Resume, HidesTheBannerForTheAdvertAndRestoresItAtItsPosition) {
    ShowBannerAndCover();
    // Qualified because inside this fixture the plain name Resume means the class itself, which
    // hides the base method.
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(net->bannerVisible);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::OnCooldown);
    // Outlasts the scripted 1 s advert, so the banner's return is checked after the advert has
    // closed.
    Seconds(1.5f);
    EXPECT_TRUE(net->bannerVisible);
    EXPECT_TRUE(cover->activeSelf());
    ASSERT_TRUE(Manager()->CurrentShowingBannerTransform());
    EXPECT_EQ(Manager()->CurrentShowingBannerTransform()->adPosition, AdPosition::Top);
    EXPECT_GE(net->Count("RequestAppOpenAd 601"), 2) << "the next advert is preloaded";
}

struct BlockCase {
    const char* name;
    // Runs once banner and cover are up and just before the return, so it alone accounts for the
    // block.
    std::function<void(Resume&)> set;
};

// WithParamInterface, not TestWithParam: the fixture already has a gtest Test base and must not
// gain a second one.
class ResumeBlocked : public Resume, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ResumeBlocked, ShowsNothingAndChangesNothing) {
    ShowBannerAndCover();
    GetParam().set(*this);
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 0);
    // Counts calls instead of reading visibility, so a banner hidden and shown again would fail
    // too.
    EXPECT_EQ(net->Count("HideBanner"), 0);
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::Ready);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResumeBlocked,
    ::testing::Values(BlockCase{"SwitchOff", [](Resume&) { ShowAdOnAppResumeBase::overrideShowAdOnResume = false; }},
                      BlockCase{"RewardedRunning",
                                [](Resume&) { AdsManager::Reward(AdPlacement::Common_Rewarded, nullptr); }},
                      BlockCase{"ComponentSwitchOff", [](Resume& t) { t.resume->showAdOnResume = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resume, ReturnDuringAnInterstitialShowsNoAppOpenAdvertAndLeavesItUp) {
    // Long enough that the interstitial is still up when the return comes 1 s later.
    TestAdsNetworkHelper::script.showSeconds = 30;
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option(false));
    Seconds(1);
    ASSERT_TRUE(Manager()->ShowingInterstitial());
    AdsTest::Resume();
    EXPECT_TRUE(Manager()->ShowingInterstitial());
    EXPECT_TRUE(net->AdvertOnScreen());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::Ready);
}

TEST_F(Resume, CoolDownOfThreeSecondsOfGameTime) {
    AdsTest::Resume();
    // 2 s is inside the 3 s cool-down, so the second return adds no advert.
    Seconds(2);
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 1);
    // 2 s have passed; 5 more would end the cool-down if it ran on real time.
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::OnCooldown)
        << "the cool-down stands still at time scale 0";
    Time::SetTimeScale(1);
    Seconds(6);
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(Resume, SkipCountUsesUpOneReturn) {
    ShowAdOnAppResumeBase::SetNotShowAdOnNextResume();
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ShowAdOnAppResumeBase::resumeCountWithoutAd, 0);
    // Longer than the cool-down, so the skip count alone decides the outcome of both returns.
    Seconds(6);
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(Resume, RefusedOfflineTheBannerAndCoverComeBackOnceOnline) {
    ShowBannerAndCover();
    Offline();
    AdsTest::Resume();
    EXPECT_EQ(Shown(), 0) << "the manager refuses the show offline";
    // Unlike a blocked return, a refused one has already hidden the banner, so something has to
    // bring it back.
    EXPECT_FALSE(net->bannerVisible);
    EXPECT_FALSE(cover->activeSelf());
    Seconds(3);
    EXPECT_FALSE(net->bannerVisible);
    Online();
    Seconds(1.5f);
    EXPECT_TRUE(net->bannerVisible);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(Manager()->CurrentShowingBanner(), AdPlacement::Common_Banner);
}

// Built on AdsTest because the Resume fixture's SetUp already works with a running manager.
TEST_F(AdsTest, ResumeShowsNothingWhileTheManagerIsNotInitialised) {
    auto* resume = GameObject::Create("ShowAdOnAppResume")->AddComponent<ShowAdOnAppResume>();
    // A live manager that has not been initialised.
    GameObject* go = GameObject::Create("AdsManager");
    // Inactive while the component is added, so that its Awake waits until the automatic
    // initialisation is switched off.
    go->SetActive(false);
    go->AddComponent<AdsManager>()->initializeAutomatically = false;
    go->SetActive(true);
    ASSERT_TRUE(AdsManager::instance);
    ASSERT_FALSE(AdsManager::Initialized());
    Resume();
    EXPECT_EQ(resume->state(), ShowAdOnAppResumeBase::State::Ready);
    EXPECT_FALSE(log.Contains(LogType::Error, "AdsManager has not been initialized."))
        << "the return asked the manager for an advert";
}

}  // namespace
