#pragma once
// The bridge to the maker's Android consent plugin: whether adverts may be shown and whether
// the user is in a consent region. A failing call is logged and answered with no value.
#include <optional>

#include "platform/android.h"

namespace Korvalen::Ump {

class ConsentChecker {
public:
    static inline std::optional<Engine::Android::JavaClass> vantorClass;
    static inline Engine::Android::JavaObject vantorActivity;
    static inline Engine::Android::JavaObject _pluginInstance;
    static inline bool initialized = false;

    static void Initialize();
    static std::optional<bool> GetCanShowAds();
    static std::optional<bool> IsGdpr();
    static void Reset();  // a new world

private:
    static std::optional<bool> CallPlugin(const char* method);
};

}  // namespace Korvalen::Ump
