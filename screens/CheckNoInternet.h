#pragma once
// The connectivity watchdog: while remote configuration requires an internet connection, it
// tests the device's reachability each time more than 3 s of game time have passed; offline,
// it opens the blocking screen "CheckNoInternet" over whatever is shown; back online, it
// raises the game event "ReConnectInternet", on which that screen closes itself. Lives from the
// first scene on.
#include <string>

#include "platform/engine.h"

class CheckNoInternet : public Engine::Component {
public:
    // Switched on by the start-up from "is_require_internet".
    static inline bool rmcfRequireInternet = false;
    static inline const std::string ReConnectInternet = "ReConnectInternet";

    float timer = 0.0f;
    bool isShowing = false;

    static CheckNoInternet* Instance() { return _instance.get(); }
    // The no-internet screen has left (closed, or unloaded by a Load while still offline): the
    // next test may open it again.
    void OnScreenGone() { isShowing = false; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<CheckNoInternet> _instance;
};
