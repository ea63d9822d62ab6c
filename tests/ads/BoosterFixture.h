#pragma once
// A headless engine with the booster, its AdMob client and the consent service reset, and a
// scripted booster client that answers as a test tells it.
#include <functional>
#include <string>
#include <vector>

#include "ads/booster/AdmobBooster.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/consent/ConsentChecker.h"
#include "ads/consent/UMPManager.h"
#include "tests/support/EngineFixture.h"

// A booster network client whose load and show answers come from the test.
class ScriptedClient : public Tollvik::AdsManager::INetworkBooster {
public:
    enum class Answer { Loaded, Failed, Never, LoadedInCall, FailedInCall };
    std::function<Answer(const std::string& id)> loadAnswer = [](const std::string&) { return Answer::Never; };
    bool refuseShow = false;
    std::vector<std::string> loads;       // ids, in order
    std::vector<int> loadFrames;          // the frame of each load
    std::vector<AdRequestOptionPtr> pending;  // requests answered later by the test
    int initCalls = 0;
    std::vector<AdRequestOptionPtr> shows;

    void Initalize() override { ++initCalls; }
    void LoadInterstitial(const std::string& id, AdRequestOptionPtr option) override { Load(id, option); }
    void LoadReward(const std::string& id, AdRequestOptionPtr option) override { Load(id, option); }
    void ShowInterstitial(const std::string&, AdRequestOptionPtr option) override { Show(option); }
    void ShowReward(const std::string&, AdRequestOptionPtr option) override { Show(option); }

private:
    void Load(const std::string& id, const AdRequestOptionPtr& option) {
        loads.push_back(id);
        loadFrames.push_back(Engine::Time::frameCount());
        switch (loadAnswer(id)) {
            case Answer::LoadedInCall: option->onAdLoaded(true); break;
            case Answer::FailedInCall: option->onAdLoaded(false); break;
            default: pending.push_back(option);
        }
    }
    void Show(const AdRequestOptionPtr& option) {
        if (refuseShow) option->onAdClose(false);
        else shows.push_back(option);
    }
};

class BoosterTest : public EngineTesting::EngineTest {
protected:
    using Booster = Tollvik::AdsManager::AdsBoosterRevenue;
    using AdType = Tollvik::AdsManager::AdType;
    using AdState = Booster::AdState;

    ScriptedClient client;

    void SetUp() override {
        EngineTest::SetUp();
        Tollvik::AdsManager::AdmobBooster::ResetForWorld();
        Korvalen::Ump::UMPManager::ResetForWorld();
        Korvalen::Ump::ConsentChecker::Reset();
        Booster::clientFor = [this](Tollvik::AdsManager::AdsNetwork n) -> Tollvik::AdsManager::INetworkBooster* {
            return n == Tollvik::AdsManager::AdsNetwork::Admob ? &client : nullptr;
        };
    }
    void TearDown() override {
        Booster::clientFor = nullptr;
        Tollvik::AdsManager::AdmobBooster::ResetForWorld();
        EngineTest::TearDown();
    }

    // A booster initialised with `units` (a unit list text) in place of the default resource.
    Booster* MakeBooster(const std::string& units) {
        Booster* b = Booster::Instance();
        b->Init();
        b->SetupAdsBoosterInfo(units);
        return b;
    }
    static std::string Units(const std::vector<std::pair<std::string, float>>& units, int adType = 4) {
        std::string text = "[";
        for (size_t i = 0; i < units.size(); ++i) {
            if (i) text += ",";
            text += "{\"name\":\"" + units[i].first + "\",\"adType\":" + std::to_string(adType) +
                    ",\"network\":3,\"id\":\"unit-" + units[i].first + "\",\"eCPM\":" + std::to_string(units[i].second) + "}";
        }
        return text + "]";
    }
};
