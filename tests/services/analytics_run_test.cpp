/*
 * Runs the analytics services together in one small scene and checks what a short session leaves
 * behind. Loading the scene creates the components, 90 frames give the simulated start-up and the
 * remote fetch time to finish, and a focus loss then triggers the attribution event. The results
 * are read back from the two event files and the player prefs, so the whole path from the static
 * calls to the stored text is covered.
 */
#include <gtest/gtest.h>

#include "services/AppsFlyerWrapper.h"
#include "services/LogFirebaseOnStart.h"
#include "tests/services/AnalyticsFixture.h"

using namespace Engine;
using Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper;

namespace {

// Sends the first screen's events once analytics is ready, as the start-up does.
struct ShowMainWhenReady : Component {
    void Start() override {
        // The ready flag can be ignored, because the log calls drop their events themselves when
        // the check has failed.
        FirebaseManager::CheckWaitForReady([](Object*, bool) {
            FirebaseManager::LogEvent("Main_Show");
            FirebaseManager::LogScreenView("Main", "Main");
        });
    }
};

TEST_F(AnalyticsTest, AShortHeadlessRunWritesItsEventsToTheDataFolder) {
    SceneManager::RegisterScene("Main", [] {
        GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        // The cache setting is what lets the fetched values reach the player prefs, which the last
        // expectation reads.
        GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>()->_cacheConfig =
            FirebaseRemoteConfigHelper::CacheSetting::Yes;
        GameObject::Create("AppsFlyerWrapper")->AddComponent<AppsFlyerWrapper>();
        // Starts before analytics is ready: its event is lost for good.
        auto* early = GameObject::Create("early")->AddComponent<LogFirebaseOnStart>();
        early->eventName = "Home_Show";
        GameObject::Create("MainController")->AddComponent<ShowMainWhenReady>();
    });
    // The remote value has to be set before the scene loads, since the helper created there
    // fetches it during the frames that follow.
    device().remoteValues = {{"complete_level", "3"}};
    SceneManager::LoadScene("Main");
    Frames(90);
    Runtime::SendFocus(false);
    Frames(1);

    std::vector<std::string> names;
    for (const auto& line : ReadLines("analytics.jsonl")) names.push_back(line["name"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"Main_Show", "screen_view"}));
    auto attribution = ReadLines("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["name"], "in_background");
    // The fallback 2 differs from the remote "3", so getting 3 shows that the fetched text was
    // found and converted to a number.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("complete_level", 2), 3);
    EXPECT_EQ(PlayerPrefs::GetString("REMOTE_CONFIG_CACHE"),
              R"({"configData":{"complete_level":{"Key":"complete_level","Data":"3"}}})");
}

}  // namespace
