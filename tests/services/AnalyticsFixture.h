/*
 * Gives the analytics tests a fresh engine with the facade's prefab registered, factories for the
 * components under test, and waits that step frames until an outcome is published. What was sent
 * can be read back from two places: the simulated SDK's event list in memory and the line-by-line
 * JSON files in the data folder. The factories only create components, so a test has to run frames
 * before it looks for the results of their start-up.
 */
#pragma once
// A headless engine with the analytics resources registered and helpers to stand up the
// facade, the remote configuration and the attribution reporter.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "platform/json.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "tests/support/EngineFixture.h"

class AnalyticsTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::ClearRegistered();
        FirebaseManager::RegisterPrefab();
    }
    void TearDown() override {
        Engine::Resources::ClearRegistered();
        EngineTest::TearDown();
    }
    // A fresh engine of the given build kind (the simulated device goes back to defaults).
    void Build(bool development) {
        // The flag has to be in the options before Restart() so that the new engine starts with
        // it. Components made earlier belong to the old engine, so call this before the factories.
        options.developmentBuild = development;
        Restart();
    }
    Engine::Sdk::FirebaseSimSettings& device() { return Engine::Sdk::FirebaseSim::settings(); }

    FirebaseManager* CreateFacade() {
        return Engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    }
    FirebaseRemoteConfigHelper* CreateRemoteConfig(FirebaseRemoteConfigHelper::CacheSetting cache) {
        auto* go = Engine::GameObject::Create("FirebaseRemoteConfigHelper");
        auto* helper = go->AddComponent<FirebaseRemoteConfigHelper>();
        // Written after AddComponent returns, so the value is in place by the first frame but not
        // while the component is being added.
        helper->_cacheConfig = cache;
        return helper;
    }
    bool WaitForFirebase() {
        // A failed check also gives firebaseReady a value, so true here means "decided", not
        // "succeeded". The limit of 600 makes a stuck start-up fail the test instead of hanging
        // it.
        return RunUntil([] { return FirebaseManager::firebaseReady.HasValue(); }, 600);
    }
    bool WaitForFetch() {
        return RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }, 600);
    }
    std::vector<Engine::Json> ReadLines(const std::string& file) {
        std::vector<Engine::Json> out;
        std::ifstream in(std::filesystem::path(dataDir) / file);
        // A missing file gives no lines and a line that does not parse is skipped, so the size of
        // the result counts parsed lines only.
        for (std::string line; std::getline(in, line);)
            if (auto j = Engine::JsonUtil::Parse(line)) out.push_back(*j);
        return out;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Engine::Sdk::FirebaseSim::events()) names.push_back(e.name);
        return names;
    }
};
