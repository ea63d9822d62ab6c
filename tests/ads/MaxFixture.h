/*
 * Prepares a test mediation account and the adapter's registered resource on top of the booster
 * fixture, and offers a recorder for callbacks that may arrive on other threads. SetUp needs the
 * base world first, then fills in the account and registers the resource; MakeAdapter relies on
 * that registration. TearDown clears the resources before the base world goes down.
 */
#pragma once
// A headless engine with the mediation account set and the adapter's resource registered.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ads/max/MAXAdID.h"
#include "ads/max/MAXAdsWrapper.h"
#include "platform/mediation_sdk.h"
#include "tests/ads/BoosterFixture.h"

class MaxTest : public BoosterTest {
protected:
    using Adapter = Korvalen::AdsMediation::MAXWrapper::MAXAdsWrapper;
    using State = Korvalen::AdsMediation::AdObjectState;
    using Sim = Engine::Sdk::MediationSim;

    void SetUp() override {
        BoosterTest::SetUp();
        auto& account = Engine::Sdk::MediationAccount::Current();
        account.sdkKey = "test-key";
        account.bannerUnit = "00000000000000b1";
        account.interstitialUnit = "00000000000000a1";
        account.rewardedUnit = "00000000000000c1";
        account.appOpenUnit = "00000000000000d1";
        // Clearing has to come first: it drops what was registered earlier, and done afterwards it
        // would remove the adapter's resource too.
        Engine::Resources::ClearRegistered();
        Adapter::RegisterResource();
    }
    void TearDown() override {
        Engine::Resources::ClearRegistered();
        BoosterTest::TearDown();
    }
    Adapter* MakeAdapter() {
        auto prefab = Engine::Resources::Load<Engine::Prefab>("KorvRes/MAXAdsWrapper");
        Engine::GameObject* go = Engine::Instantiate(*prefab);
        return go ? go->GetComponent<Adapter>() : nullptr;
    }
    // Frames one real-time wait of `seconds` lasts on the headless clock.
    int FramesPerRealtimeWait(float seconds);
};

// Records callbacks with the thread they ran on.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        // The thread is checked in the caller's own context, so the suffix tells where the
        // callback ran, not where the lines are read.
        lines.push_back(line + (Engine::Runtime::IsMainThread() ? "" : " (off main)"));
    }
    // Returns a copy made under the lock, so a test can walk it while callbacks keep adding lines.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    size_t Size() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines.size();
    }
};
