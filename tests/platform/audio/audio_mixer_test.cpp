// Mixer groups and exposed decibel parameters, and how they reach a voice's gain.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Only Effects has a volume written here. Each exposed parameter is a name bound to one group, and
// Effects has none, so its own level can come only from the description.
const char* kMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Effects", "parent": "Master", "volume": -6}],
  "exposedParameters": [{"name": "MASTER_VOLUME", "group": "Master"}, {"name": "BGM_VOLUME", "group": "Music"}]
})";

class AudioMixerTest : public EngineTesting::EngineTest {};

TEST_F(AudioMixerTest, ExposedParametersDriveTheGainOfRoutedVoices) {
    auto mixer = AudioMixer::FromJson("Test", kMixer);
    ASSERT_TRUE(mixer);
    auto music = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->parent()->name(), "Master");
    EXPECT_EQ(music[0]->audioMixer(), mixer);

    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("theme", 22050, 1, 22050);
    source->volume = 0.5f;
    source->outputAudioMixerGroup = music[0];
    source->Play();
    // Reads the voice list afresh on each call, so a parameter change shows at once without
    // stepping a frame. It takes the first voice, which is right only while this source is the one
    // playing; at() throws if there is none.
    auto gain = [] { return AudioDebug::ActiveVoices().at(0).gain; };
    EXPECT_FLOAT_EQ(gain(), 0.5f);

    // A level in decibels becomes a factor of 10^(dB/20), so 20 * log10(0.5), about -6.02 dB,
    // halves the gain: 0.5 from the source times 0.5 gives 0.25.
    EXPECT_TRUE(mixer->SetFloat("BGM_VOLUME", 20.0f * std::log10(0.5f)));
    EXPECT_NEAR(gain(), 0.25f, 1e-5f);
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("BGM_VOLUME", db));
    EXPECT_NEAR(db, -6.0206f, 1e-4f);

    // A parent's volume multiplies in.
    EXPECT_TRUE(mixer->SetFloat("MASTER_VOLUME", 20.0f * std::log10(0.5f)));
    // Source, Music and Master each give 0.5, hence 0.125. Master keeps this level to the end of
    // the test, which is why the Effects check below multiplies its own -6 dB, about 0.501, by
    // 0.5.
    EXPECT_NEAR(gain(), 0.125f, 1e-5f);
    // Far down in decibels is silence in practice.
    EXPECT_TRUE(mixer->SetFloat("BGM_VOLUME", -138.16f));
    // -138.16 dB is a factor of about 1.2e-7, and the two other halves bring it near 3e-8.
    EXPECT_LT(gain(), 1e-6f);

    // Clearing drops the value that was set, and the parameter reads 0 dB again, the level of a
    // group with no volume of its own.
    EXPECT_TRUE(mixer->ClearFloat("BGM_VOLUME"));
    EXPECT_TRUE(mixer->GetFloat("BGM_VOLUME", db));
    EXPECT_EQ(db, 0.0f);

    // Unknown names change nothing and say so.
    db = 7.0f;
    // The 7 put in db beforehand shows that a failed read leaves the caller's variable alone.
    EXPECT_FALSE(mixer->SetFloat("SFX_VOLUME", -3.0f));
    EXPECT_FALSE(mixer->GetFloat("SFX_VOLUME", db));
    EXPECT_EQ(db, 7.0f);
    // The authored volume of a group counts too.
    EXPECT_NEAR(mixer->FindMatchingGroups("Effects").at(0)->EffectiveGain(), std::pow(10.0f, -6.0f / 20.0f) * 0.5f,
                1e-5f);
}

TEST_F(AudioMixerTest, BrokenDescriptionsAreRefused) {
    // In order: text that does not parse, a root that is no object, no groups at all, a parent
    // that does not exist, a second group without a parent, a name used twice, and a parameter
    // bound to an unknown group. A mixer therefore has exactly one root and unique group names.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"groups": []})",
        R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "Nowhere"}]})",
        R"({"groups": [{"name": "Master"}, {"name": "A"}]})",
        R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
        R"({"groups": [{"name": "Master"}], "exposedParameters": [{"name": "X", "group": "Missing"}]})",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AudioMixer::FromJson("Bad", text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(AudioMixerTest, LoadsAsAResource) {
    auto mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    // The name is the last part of the resource path, without its folder.
    EXPECT_EQ(mixer->name, "GameMixer");
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("BGM", db));
    EXPECT_TRUE(mixer->GetFloat("SFX", db));
    EXPECT_FALSE(Resources::Load<AudioMixer>("Audio/NoSuchMixer"));
}

}  // namespace
