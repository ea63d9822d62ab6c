#pragma once
// The player's on/off switches (music, sound effects, vibration), loaded from the preferences
// entry "Setting" at first use and written back, with the store forced to disk, on every
// change. A switch the map lacks reads as on.
#include <string>

#include "platform/json.h"

namespace Vesmer::GameUI {

class UserSetting {
public:
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Vibrate = "Vibrate";
    static constexpr const char* Setting = "Setting";
    // Where a stored text that could not be read is kept.
    static constexpr const char* SETTING_UNREADABLE = "Setting_UNREADABLE";

    // The switch; an unknown name is added as on, without saving.
    static bool GetSetting(const std::string& name);
    static void SetSetting(const std::string& name, bool value);
    static void Save();
    static void Load();

    // Sound and music only while their switch is on.
    static void PlaySfx(const std::string& name);
    static void PlayTapButton();
    static void PlayMusic(const std::string& name);
    // 300 ms, whatever the "Vibrate" switch says.
    static void PlayVibration();

private:
    static void EnsureLoaded();
    static inline Engine::IndexedOrderedMap<std::string, bool> commonSetting;
    static inline bool loaded = false;
};

}  // namespace Vesmer::GameUI
