// The audio manager: volumes and the mixer, effects, music, voices and the clip cache, heard
// through the audio kit's list of live voices.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "tests/services/AudioManagerFixture.h"

using Engine::AudioDebug;
using Engine::PlayerPrefs;

namespace {

class AudioManagerTest : public AudioManagerFixture {
protected:
    // Instance() creates the manager if there is none yet, so calling this can itself trigger the
    // start-up. The starting value of 99 dB matches no level expected in these tests.
    static float MixerDb(const char* parameter) {
        float db = 99.0f;
        EXPECT_TRUE(AudioManager::Instance()->m_AudioMixer->GetFloat(parameter, db));
        return db;
    }
    static std::vector<Engine::AudioVoiceInfo> Playing(const std::string& clip) { return AudioDebug::Playing(clip); }
};

// The level is converted as 20 x ln(level), not with the usual base-10 logarithm: 0.5 gives 20 x
// -0.693 = -13.86, where base 10 would give about -6. Levels below 0.001 count as 0.001, since
// ln(0) has no finite value; that makes 20 x -6.908 = -138.16 the floor.
TEST(AudioManagerMixerVolume, NaturalLogDecibels) {
    const std::pair<float, float> cases[] = {
        {1.0f, 0.0f}, {0.5f, -13.86f}, {0.0f, -138.16f}, {0.0005f, -138.16f}, {0.001f, -138.16f}};
    for (auto [level, db] : cases) EXPECT_NEAR(AudioManager::PercentToMixerVolume(level), db, 0.005f) << level;
}

TEST_F(AudioManagerTest, NothingStoredMeansFullVolumeAppliedAtStart) {
    AudioManager* manager = AudioManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(AudioManager::Instance(), manager);
    // Both parameters are moved away from 0 dB first, so finding 0 after one frame proves that the
    // start wrote them and that it is not just the mixer's own default.
    manager->m_AudioMixer->SetFloat("BGM", -20.0f);
    manager->m_AudioMixer->SetFloat("SFX", -20.0f);
    Frames(1);
    EXPECT_EQ(MixerDb("BGM"), 0.0f);
    EXPECT_EQ(MixerDb("SFX"), 0.0f);
    EXPECT_EQ(AudioManager::BgmVolume(), 1.0f);
    EXPECT_EQ(AudioManager::SfxVolume(), 1.0f);
    EXPECT_EQ(AudioManager::VoiceVolume(), 1.0f);
}

TEST_F(AudioManagerTest, StoredVolumesAreLoadedAndReachTheMixer) {
    // The stored values have to exist before Instance() creates the manager, which loads them.
    // They reach the mixer by the end of the first frame.
    PlayerPrefs::SetFloat("BGM_VOLUME", 0.5f);
    PlayerPrefs::SetFloat("SFX_VOLUME", 0.0f);
    AudioManager::Instance();
    Frames(1);
    EXPECT_NEAR(MixerDb("BGM"), -13.86f, 0.005f);
    EXPECT_NEAR(MixerDb("SFX"), -138.16f, 0.005f);
}

// A setter changes the mixer straight away, and for music the source too, but leaves the player
// prefs alone. One Save() then writes all three volumes with a single save.
TEST_F(AudioManagerTest, VolumeWritesApplyAtOnceAndOnlySaveSaves) {
    AudioManager* manager = AudioManager::Instance();
    Frames(1);
    // Playing an effect at 0.8 first gives the source a volume of its own, so an unwanted write by
    // SetSfxVolume() would be noticed.
    manager->PlaySfx("sfx_button_tap", 0.8f);
    const float sfxSourceVolume = manager->m_SfxSource->volume;
    const int saves = PlayerPrefs::saveCount();

    AudioManager::SetSfxVolume(0.0f);
    EXPECT_NEAR(MixerDb("SFX"), -138.16f, 0.005f);
    EXPECT_EQ(manager->m_SfxSource->volume, sfxSourceVolume);  // the source is not touched
    AudioManager::SetBgmVolume(0.0f);
    EXPECT_EQ(manager->m_BgmSource->volume, 0.0f);
    EXPECT_NEAR(MixerDb("BGM"), -138.16f, 0.005f);
    AudioManager::SetVoiceVolume(0.25f);
    // These frames would bring out a save that was merely delayed.
    Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("BGM_VOLUME"));
    EXPECT_EQ(PlayerPrefs::saveCount(), saves);

    AudioManager::Save();
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("BGM_VOLUME", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOICE_VOLUME", -1), 0.25f);
}

TEST_F(AudioManagerTest, MixerVolumeSetsTheEffectiveGainOfEffects) {
    AudioManager* manager = AudioManager::Instance();
    Frames(1);
    manager->PlaySfx("sfx_button_tap", 0.5f);
    // Source volume 0.5, one-shot scale 0.5 x 0.5.
    ASSERT_EQ(Playing("sfx_button_tap").size(), 1u);
    EXPECT_NEAR(Playing("sfx_button_tap")[0].gain, 0.125f, 1e-6f);
    AudioManager::SetSfxVolume(0.5f);
    // The change acts on a voice that is already playing. Half volume is -13.86 dB, a factor of
    // about 0.203, so the gain falls from 0.125 to about 0.025.
    EXPECT_NEAR(Playing("sfx_button_tap")[0].gain, 0.125f * Engine::DecibelToLinear(-13.8629f), 1e-5f);
    AudioManager::SetSfxVolume(0.0f);
    // Zero volume is the -138.16 dB floor, a factor of about 1.2e-7, so the gain becomes tiny but
    // not exactly 0.
    EXPECT_LT(Playing("sfx_button_tap")[0].gain, 1e-6f);

    // A clip given directly plays at the default scale times its own.
    AudioManager::SetSfxVolume(1.0f);
    // With the effects volume back at 1 the mixer sits at 0 dB and adds a factor of 1, which
    // leaves 0.5 x 0.6 = 0.3.
    manager->PlaySfx(Engine::Resources::Load<Engine::AudioClip>("Sounds/Sfx/Coloring"), 0.6f);
    ASSERT_EQ(Playing("Coloring").size(), 1u);
    EXPECT_NEAR(Playing("Coloring")[0].gain, 0.5f * 0.6f, 1e-6f);
}

// A looped effect has a single place: one-shots play over it without disturbing it, while the next
// looped effect takes that place and ends the first.
TEST_F(AudioManagerTest, LoopedEffectRunsUntilStoppedWithOneShotsOverIt) {
    AudioManager* manager = AudioManager::Instance();
    manager->PlaySfx("Lining", 1.0f, false, true);
    manager->PlayButtonTapSfx();
    EXPECT_EQ(Playing("Lining").size(), 1u);
    EXPECT_EQ(Playing("sfx_button_tap").size(), 1u);
    // 180 frames are 3 seconds, against about 0.95 seconds for this clip.
    Frames(180);  // well past the clip's length
    EXPECT_EQ(Playing("Lining").size(), 1u);
    EXPECT_TRUE(Playing("sfx_button_tap").empty());

    manager->PlaySfx("Coloring", 1.0f, false, true);  // replaces the looped effect
    EXPECT_TRUE(Playing("Lining").empty());
    EXPECT_EQ(Playing("Coloring").size(), 1u);
    manager->StopSfx();
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
}

// Three calls, one of them looped, leave a single log line, so a name that was not found is
// remembered and not reported again. A missing clip has length 0.
TEST_F(AudioManagerTest, MissingEffectIsReportedOnceAndPlaysNothing) {
    AudioManager* manager = AudioManager::Instance();
    manager->PlaySfx("no_such_sfx");
    manager->PlaySfx("no_such_sfx");
    manager->PlaySfx("no_such_sfx", 1.0f, false, true);
    EXPECT_EQ(log.Count("audioclip not found Sounds/Sfx/no_such_sfx"), 1);
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
    EXPECT_EQ(manager->GetLength("no_such_sfx"), 0.0f);
}

TEST_F(AudioManagerTest, MusicPlaysOncePausesAndResumes) {
    AudioManager* manager = AudioManager::Instance();
    manager->PlayBgm("Relax_Theme_1");
    ASSERT_EQ(Playing("Relax_Theme_1").size(), 1u);
    EXPECT_TRUE(Playing("Relax_Theme_1")[0].loop);
    Frames(30);
    manager->PlayBgm("Relax_Theme_1");  // already playing: carries on
    // 30 frames are half a second. A position near 0.5 shows that the second PlayBgm() left the
    // music running; a restart would have put it back to 0.
    EXPECT_NEAR(Playing("Relax_Theme_1")[0].time, 0.5f, 0.02f);

    manager->pauseBgm(true);
    // A paused voice is not in the list of live voices, so an empty list here does not mean that
    // the clip was let go.
    EXPECT_TRUE(Playing("Relax_Theme_1").empty());
    manager->PlayBgm("Relax_Theme_1");  // paused: starts again
    EXPECT_EQ(Playing("Relax_Theme_1").size(), 1u);
    Frames(60 * 13);  // past the loop's length
    EXPECT_EQ(Playing("Relax_Theme_1").size(), 1u);

    // With true, stopping also releases the clip from the source, as the last line checks.
    manager->StopBgm(true);
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
    EXPECT_FALSE(manager->m_BgmSource->clip);
}

// The source volume is the music volume times the scale given to PlayBgm(): 0.8 x 0.5 = 0.4, then
// 1.0 x 0.5 = 0.5. The scale therefore has to be remembered for as long as the music plays.
TEST_F(AudioManagerTest, MusicVolumeFollowsTheScaleOfThePlayedMusic) {
    AudioManager* manager = AudioManager::Instance();
    AudioManager::SetBgmVolume(0.8f);
    manager->PlayBgm("Relax_Theme_1", 0.5f);
    EXPECT_NEAR(manager->m_BgmSource->volume, 0.4f, 1e-6f);
    AudioManager::SetBgmVolume(1.0f);  // the scale of the playing music still counts
    EXPECT_NEAR(manager->m_BgmSource->volume, 0.5f, 1e-6f);
}

// Asking for missing music also ends the music that was playing. The earlier theme must not still
// count as "already playing" afterwards, or the last PlayBgm() would do nothing.
TEST_F(AudioManagerTest, MissingMusicIsReportedOnceAndPlaysNothing) {
    AudioManager* manager = AudioManager::Instance();
    manager->PlayBgm("Relax_Theme_1");
    manager->PlayBgm("No_Such_Theme");
    manager->PlayBgm("No_Such_Theme");
    EXPECT_EQ(log.Count("audioclip not found Sounds/Bgm/No_Such_Theme"), 1);
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
    manager->PlayBgm("Relax_Theme_1");  // the real music still plays afterwards
    EXPECT_EQ(Playing("Relax_Theme_1").size(), 1u);
}

TEST_F(AudioManagerTest, VoicesPlayAtTheVoiceVolume) {
    AudioManager* manager = AudioManager::Instance();
    AudioManager::SetVoiceVolume(0.5f);
    manager->PlayVoice("Perfect", 1.0f, true);
    ASSERT_EQ(Playing("Perfect").size(), 1u);
    EXPECT_NEAR(Playing("Perfect")[0].gain, 0.25f, 1e-6f);  // source 0.5, one-shot scale 0.5
    const float length = manager->PlayVoice(Engine::Resources::Load<Engine::AudioClip>("Sounds/Voice/Great"));
    EXPECT_GT(length, 0.2f);
    EXPECT_EQ(Playing("Great").size(), 1u);
}

// GetLength() looks only in the cache, so a clip that exists still reports 0 until CacheSfx() has
// loaded it. Clips are found by name without their folder. Clearing with a name drops that clip,
// and clearing without arguments drops the rest.
TEST_F(AudioManagerTest, CacheKeepsClipsByBareName) {
    AudioManager* manager = AudioManager::Instance();
    EXPECT_EQ(manager->GetLength("Done_Line_Perfect"), 0.0f);  // never cached
    manager->CacheSfx(std::vector<std::string>{"Done_Line_Perfect", "Lining"});
    EXPECT_GT(manager->GetLength("Done_Line_Perfect"), 0.3f);
    EXPECT_NEAR(manager->GetLength("Lining"), 0.95f, 0.01f);
    manager->ClearCacheClip("Lining", true);
    EXPECT_EQ(manager->GetLength("Lining"), 0.0f);
    manager->ClearCacheClip();
    EXPECT_EQ(manager->GetLength("Done_Line_Perfect"), 0.0f);
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneChanges) {
    AudioManager* manager = AudioManager::Instance();
    auto* copy = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Engine::Ref<AudioManager> copyRef(copy);
    // The next scene is empty, so a manager found after the change can only be the one that was
    // carried over.
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Next");
    Frames(3);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_TRUE(Engine::IsAlive(manager));
}

TEST_F(AudioManagerTest, WithoutItsResourceTheManagerSkipsEverything) {
    // Undoes the registration made in SetUp and has to come before the first Instance(), which
    // looks the resource up. The manager returned is still not null, so callers need no check of
    // their own.
    Engine::Resources::ClearRegistered();
    AudioManager* manager = AudioManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"AudioManager\" is missing"));
    manager->PlayBgm("Relax_Theme_1");
    manager->PlaySfx("sfx_button_tap");
    AudioManager::SetBgmVolume(0.5f);
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
}

}  // namespace
