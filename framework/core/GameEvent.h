#pragma once
// The general game event: a name, compared by listeners with ordinal string equality.
#include <string>

struct GameEvent {
    std::string name;

    // The one record reused by every trigger.
    static GameEvent e;

    static inline const std::string CloseShop = "CloseShop";
    static inline const std::string AcceptPolicy = "AcceptPolicy";
    static inline const std::string GameLoaded = "GameLoaded";

    static void Trigger(const std::string& name);
};
