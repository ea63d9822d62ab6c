#pragma once
// A headless world with the ads manager on the scriptable test network, and a trace of the
// callbacks a request answers through.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

class AdsTest : public EngineTesting::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        TestAdsNetworkHelper::Install();
        // The overlay listener records its toggles in the trace.
        AdsManager::onToggleLoading += [this](bool on) { trace.push_back(std::string("overlay(") + (on ? "true" : "false") + ")"); };
    }
    AdsManager* Manager() { return AdsManager::Instance(); }
    TestAdsNetworkHelper* Net() {
        Manager();
        return TestAdsNetworkHelper::Current();
    }
    AdsManager::InterstitialDelegate Rec(const std::string& name) {
        return [this, name](bool ok) { trace.push_back(name + "(" + (ok ? "true" : "false") + ")"); };
    }
    RewardDelegate RecReward() {
        return [this](RewardResult r) { rewards.push_back(r), trace.push_back("reward(" + std::to_string(static_cast<int>(r.type)) + ")"); };
    }
    Korvalen::AdsMediation::AdRequestOption Option(bool showLoading = true) {
        Korvalen::AdsMediation::AdRequestOption o(Rec("loaded"), Rec("closed"), showLoading);
        o.onAdDisplay = Rec("display");
        return o;
    }
    void Offline() { Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable); }
    void Online() { Engine::Application::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The player leaves the application and comes back.
    void Resume() {
        Engine::Runtime::SendPause(true);
        Engine::Runtime::SendPause(false);
    }
    std::vector<std::string> Trace(std::initializer_list<const char*> names) const {
        return std::vector<std::string>(names.begin(), names.end());
    }
    // The trace without the overlay toggles.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& t : trace)
            if (t.rfind("overlay", 0) != 0) out.push_back(t);
        return out;
    }

    std::vector<std::string> trace;
    std::vector<RewardResult> rewards;
};
