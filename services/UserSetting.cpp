/*
 * Keeps named booleans in one static map, mirrored as a JSON object in the preferences, and lets
 * sound and music calls through only while their switch is on. GetSetting, SetSetting and Save
 * first pass through EnsureLoaded, which parses the stored text once and again after an engine
 * reset. A change updates the map and then writes all of it, so names that a mere read added are
 * stored with the next change.
 */
#include "services/UserSetting.h"

#include "platform/engine.h"
#include "platform/json.h"
#include "platform/vibration.h"
#include "services/AudioManager.h"

namespace Vesmer::GameUI {

void UserSetting::EnsureLoaded() {
    // A function-local static runs its initializer once, so the reset hook is added a single time
    // however often this is called.
    static const bool resetHooked = [] {
        // A restarted engine world reads the stored switches again.
        Engine::Runtime::AddResetHook([] {
            loaded = false;
            commonSetting.clear();
        });
        return true;
    }();
    (void)resetHooked;
    if (!loaded) Load();
}

void UserSetting::Load() {
    // Set before parsing, so an empty or unreadable text also counts as loaded and is not parsed
    // again on each access.
    loaded = true;
    commonSetting.clear();
    const std::string text = Engine::PlayerPrefs::GetString(Setting, "");
    auto defaults = [] {
        commonSetting[Music] = true;
        commonSetting[Sound] = true;
        commonSetting[Vibrate] = true;
    };
    if (text.empty()) {
        defaults();
        return;
    }
    std::string why;
    auto doc = Engine::JsonUtil::Parse(text, &why);
    // Text such as [1] parses but holds no named switches, so it gets a reason of its own for the
    // log.
    if (doc && !doc->is_object()) why = "not a JSON object";
    if (!doc || !doc->is_object()) {
        Engine::Debug::LogError("UserSetting: the stored switches cannot be read (" + why + "); they are kept under " +
                                SETTING_UNREADABLE + " and every switch is on");
        Engine::PlayerPrefs::SetString(SETTING_UNREADABLE, text);
        defaults();
        return;
    }
    // Switch by switch: one that cannot be read is on, the others keep their values.
    bool damaged = false;
    // For {"Music":false,"Sound":1}, Music stays off, Sound becomes on and marks the text damaged,
    // and Vibrate stays out of the map until GetSetting adds it as on.
    for (const auto& [name, value] : doc->items()) {
        if (value.is_boolean()) {
            commonSetting[name] = value.get<bool>();
            continue;
        }
        damaged = true;
        commonSetting[name] = true;
        Engine::Debug::LogError("UserSetting: the stored switch \"" + name +
                                "\" cannot be read (not a boolean); it is on, "
                                "the text is kept under " +
                                SETTING_UNREADABLE);
    }
    // The copy is taken here because the next Save replaces the entry with the repaired map.
    if (damaged) Engine::PlayerPrefs::SetString(SETTING_UNREADABLE, text);
}

bool UserSetting::GetSetting(const std::string& name) {
    EnsureLoaded();
    auto it = commonSetting.find(name);
    if (it == commonSetting.end()) it = commonSetting.emplace(name, true).first;
    return it->second;
}

void UserSetting::SetSetting(const std::string& name, bool value) {
    EnsureLoaded();
    commonSetting[name] = value;
    Save();
}

void UserSetting::Save() {
    // Without this, a Save before the first read would write an empty object over the stored
    // switches.
    EnsureLoaded();
    Engine::Json j = Engine::Json::object();
    for (const auto& [name, value] : commonSetting) j[name] = value;
    Engine::PlayerPrefs::SetString(Setting, Engine::JsonUtil::Dump(j));
    Engine::PlayerPrefs::Save();
}

void UserSetting::PlaySfx(const std::string& name) {
    if (GetSetting(Sound)) AudioManager::Instance()->PlaySfx(name, 1.0f, true);
}

void UserSetting::PlayTapButton() {
    if (GetSetting(Sound)) AudioManager::Instance()->PlayButtonTapSfx();
}

void UserSetting::PlayMusic(const std::string& name) {
    if (GetSetting(Music)) AudioManager::Instance()->PlayBgm(name, 1.0f);
}

void UserSetting::PlayVibration() { Engine::Vibration::Vibrate(300); }

}  // namespace Vesmer::GameUI
