// Audio sources under SDL's dummy driver: what plays, how loud, and when it ends.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class AudioSourceTest : public EngineTesting::EngineTest {
protected:
    // This override hides the base version, so it has to call it itself before making the source.
    void SetUp() override {
        EngineTest::SetUp();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // A clip of `seconds` made in memory (22050 Hz mono).
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        // The length is cut to whole samples: 0.5 s gives 11025, while 0.25 s gives 5512 and loses
        // half a sample. Length checks therefore allow a small tolerance.
        return AudioClip::Create(name, static_cast<int>(seconds * 22050), 1, 22050);
    }
    // Keeps the order of the active voice list; the one-shot test relies on it to tell the first
    // tap from the second.
    static std::vector<AudioVoiceInfo> VoicesOf(const std::string& clip) {
        std::vector<AudioVoiceInfo> out;
        for (auto& v : AudioDebug::ActiveVoices())
            if (v.clipName == clip) out.push_back(v);
        return out;
    }
    // A plain pointer that owns nothing: the component belongs to its GameObject, so it must not
    // be used once that object has been destroyed.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, DummyDriverOpensAndClipsKnowTheirLength) {
    ASSERT_TRUE(AudioDebug::deviceOpen());
    EXPECT_EQ(AudioDebug::driverName(), "dummy");
    auto clip = Clip("tone", 0.5f);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_NEAR(clip->length(), 0.5f, 0.002f);
}

TEST_F(AudioSourceTest, PlayPauseUnPauseStop) {
    source->clip = Clip("music", 2.0f);
    source->volume = 0.8f;
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    auto voices = AudioDebug::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clipName, "music");
    EXPECT_EQ(voices[0].sourceName, "Speaker");
    EXPECT_FALSE(voices[0].oneShot);
    // With no mixer group assigned, the gain is just the source's volume.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);

    Frames(30);
    // 30 frames at 60 a second move the clip on by half a second.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Pausing makes isPlaying false but leaves the voice in the list, so the number of voices does
    // not tell how many are sounding.
    ASSERT_EQ(AudioDebug::ActiveVoices().size(), 1u);
    EXPECT_TRUE(AudioDebug::ActiveVoices()[0].paused);
    Frames(60);  // a paused voice keeps its place
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(30);
    // Half a second before the pause and half after it. Had the 60 paused frames counted, the clip
    // would have reached its 2 s end.
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsWhilePlayingAndResumesWhenPaused) {
    source->clip = Clip("music", 2.0f);
    source->Play();
    Frames(30);
    source->Play();  // playing: from the start again
    // A Play that merely carried on would leave the time at 0.5 here.
    EXPECT_NEAR(source->time(), 0.0f, 0.001f);
    Frames(30);
    source->Pause();
    source->Play();  // paused: carries on
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // Still one voice after three calls to Play: a restart replaces the main voice instead of
    // adding another.
    EXPECT_EQ(AudioDebug::ActiveVoices().size(), 1u);

    source->Pause();
    source->clip = Clip("other", 2.0f);
    source->Play();  // paused on another clip: the new clip starts
    auto voices = AudioDebug::ActiveVoices();
    // The paused voice of the old clip must be gone, not left waiting beside the new one.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clipName, "other");
    EXPECT_FALSE(voices[0].paused);
}

TEST_F(AudioSourceTest, OneShotScalesTheSourceVolumeAndOverlaps) {
    source->clip = Clip("loop", 2.0f);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    auto tap = Clip("tap", 0.2f);
    source->PlayOneShot(tap, 0.4f);
    source->PlayOneShot(tap, 1.0f);

    auto taps = VoicesOf("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_TRUE(taps[0].oneShot);
    // The scale given to PlayOneShot multiplies the source's volume: 0.5 * 0.4 = 0.2 for the first
    // tap and 0.5 * 1.0 = 0.5 for the second.
    EXPECT_FLOAT_EQ(taps[0].gain, 0.2f);
    EXPECT_FLOAT_EQ(taps[1].gain, 0.5f);
    ASSERT_EQ(VoicesOf("loop").size(), 1u);

    // Settings of the source apply to voices already playing.
    source->volume = 1.0f;
    // The one-shot keeps its own scale while the source's volume is applied anew: 1.0 * 0.4 = 0.4.
    EXPECT_FLOAT_EQ(VoicesOf("tap")[0].gain, 0.4f);
    source->mute = true;
    // Muting brings the gain to zero but ends nothing, so unmuting can bring the same voices back.
    for (const auto& v : AudioDebug::ActiveVoices()) EXPECT_EQ(v.gain, 0.0f) << v.clipName;
    source->mute = false;

    // Play replaces only the main voice; Stop ends the one-shots too.
    source->Play();
    EXPECT_EQ(VoicesOf("tap").size(), 2u);
    source->Stop();
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
}

TEST_F(AudioSourceTest, NonLoopingEndsAfterItsLengthLoopingRunsOn) {
    auto* looper = GameObject::Create("Looper")->AddComponent<AudioSource>();
    looper->clip = Clip("loop", 0.5f);
    looper->loop = true;
    looper->Play();
    source->clip = Clip("once", 0.5f);
    source->Play();
    // This source has no clip of its own, yet it counts as playing for as long as its one-shot
    // lasts.
    auto* shots = GameObject::Create("Shots")->AddComponent<AudioSource>();
    shots->PlayOneShot(Clip("shot", 0.25f));

    Frames(12);
    EXPECT_TRUE(shots->isPlaying());
    Frames(4);  // 16 frames > 0.25 s
    EXPECT_FALSE(shots->isPlaying());
    EXPECT_TRUE(VoicesOf("shot").empty());

    Frames(12);  // 28 frames < 0.5 s
    EXPECT_TRUE(source->isPlaying());
    Frames(4);  // 32 frames > 0.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(VoicesOf("once").empty());

    Frames(90);
    // The looper has run 122 frames, about 2.03 s, which is four passes of 0.5 s and a little of
    // the fifth.
    EXPECT_TRUE(looper->isPlaying());
    EXPECT_LT(looper->time(), 0.5f);  // wrapped around
    // A looping source turned non-looping ends at the end of its current pass.
    looper->loop = false;
    // 31 frames are about 0.52 s, longer than a whole pass, so the current pass is over wherever
    // it stood.
    Frames(31);
    EXPECT_FALSE(looper->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipRuns) {
    source->clip = Clip("once", 1.0f);
    source->pitch = 2.0f;
    source->Play();
    // 27 frames are 0.45 s, which at pitch 2 uses 0.9 s of the clip; six more bring it to 1.1 s,
    // past the end.
    Frames(27);
    EXPECT_TRUE(source->isPlaying());
    Frames(6);  // 33 frames at double rate > 1 s of clip
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
    source->clip = Clip("music", 2.0f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("tap", 1.0f));
    // Neither voice could end by itself within one frame, as one loops and the other lasts a
    // second, so silence can only come from the destruction.
    Object::Destroy(source->gameObject());
    Frames(1);
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
}

TEST_F(AudioSourceTest, UnloadedClipDecodesAgainWhenPlayed) {
    auto clip = Clip("music", 1.0f);
    // Unloading drops the samples but leaves the clip usable: Play brings them back without the
    // caller loading anything first.
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->loaded());
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(clip->loaded());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipsLoadFromTheAssets) {
    auto tap = Resources::Load<AudioClip>("Sounds/Sfx/sfx_button_tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name(), "sfx_button_tap");
    EXPECT_GT(tap->length(), 0.02f);
    auto music = Resources::Load<AudioClip>("Sounds/Bgm/Relax_Theme_1");  // OGG
    ASSERT_TRUE(music);
    EXPECT_GT(music->length(), 4.0f);

    auto all = Resources::LoadAll<AudioClip>("Sounds/Sfx");
    std::vector<std::string> names;
    for (const auto& c : all) names.push_back(c->name());
    // Looks each name up instead of comparing lists, so neither the order of LoadAll nor further
    // sounds in the folder matter.
    for (const char* expected : {"Coloring", "Done_Line_Perfect", "Lining", "sfx_button_tap"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Sfx/no_such_sound"));
}

}  // namespace
