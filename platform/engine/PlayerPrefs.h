#pragma once
// The key-value preferences store. A set writes the value and schedules a write-behind at the
// end of the frame; Save() writes at once. Writes are atomic (temp file, flush, rename). A
// damaged store gives every entry that still reads; a copy of it is kept aside under a name of
// its own (prefs.json.unreadable, .unreadable.1 ...) and logged, and the game plays on.
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    // The stored value as text whatever its kind ("5" for an int), empty when there is none: what
    // a reader that finds an entry of another kind than it wrote keeps as a copy.
    static std::string StoredText(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Engine side: the file the store lives in (under the data folder), the end-of-frame flush,
    // and forgetting the in-memory copy so the next use reads the file again.
    static std::string FilePath();
    // A store that could not be written waits a growing number of flushes before the next try,
    // unless `evenWhileRetrying` (the last flush at quit).
    static void FlushIfDirty(bool evenWhileRetrying = false);
    static void Unload();
    static int saveCount();  // explicit Save() calls so far (tests of forced writes read it)
};

}  // namespace Engine
