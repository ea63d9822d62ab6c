#pragma once
// A headless engine with the "AudioManager" resource registered.
#include "services/AudioManager.h"
#include "tests/support/EngineFixture.h"

class AudioManagerFixture : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioManager::RegisterResource();
    }
    void TearDown() override {
        Engine::Resources::ClearRegistered();
        EngineTest::TearDown();
    }
};
