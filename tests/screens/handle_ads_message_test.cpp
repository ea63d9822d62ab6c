// The ads error handler: advert errors as "AdsError_<placement>" events with the message cut
// to 40 characters, and the popup a failed rewarded advert opens.
#include "ads/AdsManager.h"
#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "platform/firebase_sdk.h"
#include "platform/ui.h"
#include "screens/GameScreens.h"
#include "screens/HandleAdsManagerMessage.h"
#include "services/FirebaseManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

using namespace Engine;

namespace {

// Sets up the handler with simulated Firebase and a scripted advert network, so a test can cause
// an advert error and then read both the logged events and the popup on screen.
class HandleAdsMessage : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zarn::View::RegisterManagerObjectResource();
        GameScreens::Register();
        FirebaseManager::RegisterPrefab();
        TestAdsNetworkHelper::Install();
        FirebaseManager::instance();
        // Firebase gets ready over some frames; waiting here keeps the tests' events from
        // depending on start-up timing.
        ASSERT_TRUE(RunUntil([] { return FirebaseManager::FirebaseReady(); }));
        GameObject::Create("HandleAdsManagerMessage")->AddComponent<HandleAdsManagerMessage>();
        AdsManager::Instance();
        Frames(1);  // the handler installs its hooks when it starts
    }
    std::vector<Sdk::LoggedEvent> Events(const std::string& name) {
        std::vector<Sdk::LoggedEvent> out;
        for (const auto& e : Sdk::FirebaseSim::events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::string Message(const Sdk::LoggedEvent& e) {
        return e.parameters.size() == 1 && e.parameters[0].name == "message"
                   ? std::get<std::string>(e.parameters[0].value)
                   : "<none>";
    }
    // Finds the popup by the fixed start of its sentence. An empty result means no such text
    // exists, which serves both as the wait condition and as the check that nothing opened.
    std::string PopupText() {
        for (Text* t : GameObject::FindObjectsOfType<Text>())
            if (t->text.find("There was a problem") != std::string::npos) return t->text;
        return "";
    }
};

TEST_F(HandleAdsMessage, OfflineRewardedSendsItsErrorAndOpensThePopup) {
    Application::SetReachability(NetworkReachability::NotReachable);
    AdsManager::Reward(AdPlacement::Common_Rewarded, nullptr);
    ASSERT_TRUE(RunUntil([this] { return !PopupText().empty(); }));
    const auto events = Events("AdsError_500");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Message(events[0]), "No Internet connection");
    EXPECT_EQ(PopupText(), "There was a problem displaying this ads. No Internet connection. Please try again later.");
    EXPECT_EQ(Zarn::View::Manager::TopController()->SceneName(), "Popup");
}

TEST_F(HandleAdsMessage, CanceledRewardedShowsNothing) {
    TestAdsNetworkHelper::script.rewardOutcome = {RewardResult::Type::Canceled, ""};
    AdsManager::Reward(AdPlacement::Common_Rewarded, nullptr);
    // There is no event to wait for when nothing should happen, so the test lets 300 frames pass,
    // time enough for a late popup to show up.
    Frames(300);
    EXPECT_TRUE(Events("AdsError_500").empty());
    EXPECT_EQ(PopupText(), "");
}

struct TrimCase {
    std::string message;
    std::string sent;
    bool warned;
};

class HandleAdsMessageTrim : public HandleAdsMessage, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(HandleAdsMessageTrim, MessagesAreCutToFortyCharacters) {
    // Drops what the setup logged, so that the warning check below sees only what this message
    // caused.
    log.Clear();
    AdsManager::LogError(GetParam().message, "301");
    Frames(2);
    const auto events = Events("AdsError_301");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Message(events[0]), GetParam().sent);
    EXPECT_EQ(
        log.Contains(LogType::Warning, "Error message is longer than 40 characters. Excess characters will be trimmed"),
        GetParam().warned);
}

// The cases sit on both sides of the limit: 40 characters pass whole, and 41 lose the last one and
// warn. With the accented letter, 39 + 1 is 40 characters in 41 bytes and must stay uncut, while
// 39 + 2 is cut to 40 characters without splitting a letter. An empty message still sends its
// event.
INSTANTIATE_TEST_SUITE_P(
    Table, HandleAdsMessageTrim,
    ::testing::Values(TrimCase{std::string(40, 'a'), std::string(40, 'a'), false},
                      TrimCase{std::string(40, 'b') + "c", std::string(40, 'b'), true}, TrimCase{"", "", false},
                      // Characters, not bytes: "\u00e9" is two bytes.
                      TrimCase{std::string(39, 'a') + "\u00e9", std::string(39, 'a') + "\u00e9", false},
                      TrimCase{std::string(39, 'a') + "\u00e9\u00e9", std::string(39, 'a') + "\u00e9", true}));

}  // namespace
