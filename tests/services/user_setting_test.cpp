// The settings switches: defaults, the stored text with its forced write, damaged stored text,
// the switch widget, and the sounds that ask the switches first.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "services/UserSetting.h"
#include "services/VEToggleSetting.h"
#include "tests/services/AudioManagerFixture.h"

using Engine::PlayerPrefs;
using Vesmer::GameUI::UserSetting;
using Vesmer::GameUI::VEToggleSetting;

namespace {

// Built on the audio fixture because some of the tests check whether a sound really plays.
class UserSettingTest : public AudioManagerFixture {
protected:
    // Counts the sounds now playing from a clip. The cast to int keeps comparisons with plain
    // literals free of signed and unsigned mixing.
    static int Playing(const std::string& clip) { return static_cast<int>(Engine::AudioDebug::Playing(clip).size()); }
};

TEST_F(UserSettingTest, FreshInstallIsAllOnAndWritesOnlyOnChange) {
    EXPECT_TRUE(UserSetting::GetSetting(UserSetting::Music));
    EXPECT_TRUE(UserSetting::GetSetting(UserSetting::Sound));
    EXPECT_TRUE(UserSetting::GetSetting(UserSetting::Vibrate));
    Frames(2);
    // Reading a switch must not write its default: the entry is still absent after three reads and
    // two frames.
    EXPECT_FALSE(PlayerPrefs::HasKey(UserSetting::Setting));

    const int saves = PlayerPrefs::saveCount();
    UserSetting::SetSetting("Music", false);
    // One change writes the whole map, including the switches that still have their default, in
    // the order Music, Sound, Vibrate.
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Music":false,"Sound":true,"Vibrate":true})");
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);  // forced to disk at every change
    EXPECT_FALSE(UserSetting::GetSetting("Music"));
}

TEST_F(UserSettingTest, UnknownSwitchReadsOnAndIsWrittenWithTheNextChange) {
    // The read itself adds the unknown name to the map in memory, which is why "Other" turns up at
    // the end of the text once "Vibrate" is changed.
    EXPECT_TRUE(UserSetting::GetSetting("Other"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Setting"));
    UserSetting::SetSetting("Vibrate", false);
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Music":true,"Sound":true,"Vibrate":false,"Other":true})");
}

TEST_F(UserSettingTest, StoredSwitchesAreReadAndAMissingOneIsOn) {
    PlayerPrefs::SetString("Setting", R"({"Sound":false,"Music":true})");
    EXPECT_FALSE(UserSetting::GetSetting("Sound"));
    EXPECT_TRUE(UserSetting::GetSetting("Music"));
    EXPECT_TRUE(UserSetting::GetSetting("Vibrate"));
    UserSetting::SetSetting("Music", false);
    // The stored order is kept, with Sound before Music. Vibrate was missing, so it is appended as
    // on, and "Music" changes in its place.
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Sound":false,"Music":false,"Vibrate":true})");
}

class UserSettingUnreadableTest : public UserSettingTest, public ::testing::WithParamInterface<const char*> {};

// Text that cannot be used as a whole is copied to a second key, and the switches start again from
// their defaults. The later change then replaces the main entry.
TEST_P(UserSettingUnreadableTest, KeepsTheTextAsideAndTurnsEverythingOn) {
    const std::string bad = GetParam();
    // Stored before the first read, because that read is what loads the switches.
    PlayerPrefs::SetString("Setting", bad);
    EXPECT_TRUE(UserSetting::GetSetting("Music"));
    EXPECT_TRUE(UserSetting::GetSetting("Sound"));
    EXPECT_TRUE(UserSetting::GetSetting("Vibrate"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "stored switches cannot be read"));
    EXPECT_EQ(PlayerPrefs::GetString(UserSetting::SETTING_UNREADABLE), bad);
    UserSetting::SetSetting("Sound", false);
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Music":true,"Sound":false,"Vibrate":true})");
}
// The first text is cut off in the middle of a value. The other two are valid JSON but not an
// object, so they hold no named switches.
INSTANTIATE_TEST_SUITE_P(Damaged, UserSettingUnreadableTest, ::testing::Values("{\"Music\":fal", "true", "[false]"));

// One switch that cannot be read is on; the other stored switches keep their values.
class UserSettingBadSwitchTest : public UserSettingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UserSettingBadSwitchTest, IsOnAndTheOthersKeepTheirValues) {
    // The parameter is pasted in as raw JSON, so a text value has to bring its own quotes. Music
    // and Vibrate are off because off is not the default: it proves that they were really read.
    const std::string stored = std::string(R"({"Music":false,"Sound":)") + GetParam() + R"(,"Vibrate":false})";
    PlayerPrefs::SetString("Setting", stored);
    EXPECT_FALSE(UserSetting::GetSetting("Music"));
    EXPECT_TRUE(UserSetting::GetSetting("Sound"));
    EXPECT_FALSE(UserSetting::GetSetting("Vibrate"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Sound\" cannot be read"));
    // The complete stored text is put aside and not just the damaged switch.
    EXPECT_EQ(PlayerPrefs::GetString(UserSetting::SETTING_UNREADABLE), stored);
}
// None of these is a JSON boolean. Even 0 reads as on, so numbers are not taken as truth values.
INSTANTIATE_TEST_SUITE_P(Damaged, UserSettingBadSwitchTest,
                         ::testing::Values("1", "0", "\"off\"", "null", "[true]", "{}"));

TEST_F(UserSettingTest, ToggleWidgetShowsChangesAndStoresItsSwitch) {
    UserSetting::SetSetting("Sound", true);
    auto* root = Engine::GameObject::Create("SoundToggle");
    auto* on = Engine::GameObject::Create("On", root->transform());
    auto* off = Engine::GameObject::Create("Off", root->transform());
    auto* widget = root->AddComponent<VEToggleSetting>();
    // The widget's fields are filled before the first frame runs, because that is when it shows
    // the stored state of the switch it is given.
    widget->toggleOn = on;
    widget->toggleOff = off;
    widget->setting = "Sound";
    std::vector<bool> heard;
    widget->onToggleChange.Add([&](bool isOn) { heard.push_back(isOn); });
    Frames(1);  // start shows the stored state
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    widget->Toggle(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // The listener was added before the widget started, so a single entry also shows that
    // displaying the stored state does not count as a change.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"Music":true,"Sound":false,"Vibrate":true})");

    // The widget has just turned Sound off, so both ways of playing an effect must stay silent.
    // Turning it on again below lets the tap sound through.
    UserSetting::PlayTapButton();
    UserSetting::PlaySfx("Lining");
    EXPECT_EQ(Playing("sfx_button_tap"), 0);
    EXPECT_EQ(Playing("Lining"), 0);

    widget->Toggle(true);
    UserSetting::PlayTapButton();
    EXPECT_EQ(Playing("sfx_button_tap"), 1);
}

// A request made while the switch is off starts nothing. The test turns the switch on and asks for
// the music again, and exactly one sound is then playing.
TEST_F(UserSettingTest, MusicStartsOnlyWhileItsSwitchIsOn) {
    UserSetting::SetSetting("Music", false);
    UserSetting::PlayMusic("Relax_Theme_1");
    EXPECT_EQ(Playing("Relax_Theme_1"), 0);
    UserSetting::SetSetting("Music", true);
    UserSetting::PlayMusic("Relax_Theme_1");
    EXPECT_EQ(Playing("Relax_Theme_1"), 1);
}

// A restarted engine reads the stored switches again instead of keeping the old map.
TEST_F(UserSettingTest, RestartReadsTheStoreAgain) {
    // Needs no explicit save before the restart, because each change of a switch is forced to
    // disk.
    UserSetting::SetSetting("Vibrate", false);
    Restart();
    EXPECT_FALSE(UserSetting::GetSetting("Vibrate"));
    // This goes to the store directly and not through UserSetting, so it has to be saved by hand.
    // With no entry left, the next launch reads the switch as on.
    PlayerPrefs::DeleteKey("Setting");
    PlayerPrefs::Save();
    Restart();
    EXPECT_TRUE(UserSetting::GetSetting("Vibrate"));
}

}  // namespace
