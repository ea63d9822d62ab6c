// The device profile reader against hostile profiles: each is refused with an error naming the
// member, before it can hang the start, fill memory or feed a number its type cannot hold; and
// a banner set to reload back to back through the settings still reloads at a bounded rate.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/admob_sdk.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk/DeviceProfile.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine::Sdk;

class DeviceProfileTest : public EngineTesting::EngineTest {};

struct Hostile {
    const char* profile;
    const char* error;  // part of the error
};

TEST_F(DeviceProfileTest, HostileProfilesAreRefusedWithAnErrorNamingTheMember) {
    for (const Hostile& h : {
             // Network plans that never end or have no end of entries.
             Hostile{R"({"network":{"dropEvery":1,"dropFor":0.5,"dropUntil":1e30}})",
                     "dropUntil must lie between 0 and 86400"},
             Hostile{R"({"network":{"dropEvery":1e-6,"dropFor":5e-7}})", "changes of the network"},
             Hostile{R"({"network":{"dropEvery":0.01,"dropFor":0.005,"dropUntil":86400}})", "changes of the network"},
             Hostile{R"({"network":{"dropEvery":1,"dropFor":2}})", "dropFor must be shorter than dropEvery"},
             Hostile{R"({"network":{"timeline":[[1e30,"offline"]]}})", "timeline seconds must lie"},
             Hostile{R"({"network":{"timeline":[[-1,"offline"]]}})", "timeline seconds must lie"},
             // A banner reloading back to back.
             Hostile{R"({"account":{"maxBannerUnit":"b01"},"mediation":{"banner":{"reloadSeconds":0}}})",
                     "reloadSeconds must lie between 1 and"},
             Hostile{R"({"mediation":{"banner":{"reloadSeconds":-5}}})", "reloadSeconds must lie between 1 and"},
             Hostile{R"({"mediation":{"banner":{"loadLatency":-1}}})", "loadLatency must lie between 0 and"},
             Hostile{R"({"mediation":{"interstitial":{"showSeconds":1e300}}})", "showSeconds must lie between"},
             // Numbers past what their member holds.
             Hostile{R"({"mediation":{"seed":1e20}})", "seed must be a whole number between 0 and 4294967295"},
             Hostile{R"({"mediation":{"seed":-1}})", "seed must be a whole number"},
             Hostile{R"({"mediation":{"seed":1.5}})", "seed must be a whole number"},
             Hostile{R"({"admob":{"defaults":{"valueMicros":1e30}}})", "valueMicros must be a whole number"},
             Hostile{R"({"admob":{"units":{"u":{"valueMicros":-1e20}}}})", "valueMicros must be a whole number"},
             Hostile{R"({"mediation":{"bannerHeight":1e39}})", "bannerHeight must lie between 0 and 1000"},
             Hostile{R"({"mediation":{"rewarded":{"revenue":1e308}}})", "revenue must lie between"},
             Hostile{R"({"mediation":{"interstitial":{"fill":2}}})", "fill must lie between 0 and 1"},
             // Records of the wrong kind.
             Hostile{R"({"mediation":5})", "mediation must be an object"},
             Hostile{R"({"network":"down"})", "network must be an object"},
             Hostile{R"({"account":[]})", "account must be an object"},
             Hostile{R"({"mediation":{"banner":true}})", "banner must be an object"},
             Hostile{R"({"admob":{"units":[1]}})", "units must be an object"},
             Hostile{R"({"admob":{"units":{"u":3}}})", "an AdMob unit profile must be an object"},
             Hostile{R"({"mediation":{"geography":7}})", "geography must be"},
             Hostile{R"({"consent":{"pluginPresent":"yes"}})", "pluginPresent must be true or false"},
             Hostile{R"({"account":{"maxSdkKey":5}})", "maxSdkKey must be a text"},
         }) {
        std::string error;
        EXPECT_FALSE(ApplyDeviceProfile(*Engine::JsonUtil::Parse(h.profile), error)) << h.profile;
        EXPECT_NE(error.find(h.error), std::string::npos) << h.profile << " gave: " << error;
    }
}

TEST_F(DeviceProfileTest, ALongButBoundedDropPlanIsAppliedAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    ASSERT_TRUE(ApplyDeviceProfile(*Engine::JsonUtil::Parse(R"({"network":{"dropEvery":0.2,"dropFor":0.1}})"), error))
        << error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    Frames(12 + 1);  // 0.2 s
    EXPECT_EQ(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
    Frames(6);
    EXPECT_NE(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
}

TEST_F(DeviceProfileTest, FilesThatCannotBeProfilesAreRefusedWithoutReadingThemWhole) {
    const std::string big = dataDir + "/big.json";
    {
        std::ofstream out(big, std::ios::binary);
        out << "{\"account\":{\"maxSdkKey\":\"" << std::string(5u << 20, 'k') << "\"}}";
    }
    for (const auto& [path, part] : std::vector<std::pair<std::string, std::string>>{
             {"/dev/zero", "larger than"}, {big, "larger than"}, {dataDir + "/none.json", "cannot be read"}}) {
        std::string error;
        EXPECT_FALSE(ApplyDeviceProfileFile(path, error)) << path;
        EXPECT_NE(error.find(part), std::string::npos) << path << " gave: " << error;
    }
}

// Settings made in code (not through a profile) that ask for a reload with no pause: the SDK
// still waits between reloads, so its thread does not spin and the frames go on.
TEST_F(DeviceProfileTest, ABannerSetToReloadWithNoPauseReloadsAtABoundedRate) {
    MediationSim::settings().banner.reloadSeconds = 0;
    MediationSim::settings().banner.loadLatency = 0;
    std::atomic<int> loads{0};
    MaxSdkCallbacks::Banner::OnAdLoadedEvent += [&](const std::string&, const MaxAdInfo&) { ++loads; };
    MaxSdk::CreateBanner("banner", BannerPosition::BottomCenter);
    MaxSdk::ShowBanner("banner");
    Frames(10 * 60);
    EXPECT_GE(loads, 2);
    EXPECT_LE(loads, 12);
}

}  // namespace
