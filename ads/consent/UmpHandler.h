#pragma once
// The consent start-up: starts the mediation SDK early (it shows its consent form during its
// own start-up), waits a bounded time for it, and routes the consent manager's loading events
// to the loading overlay on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "ads/consent/UMPManager.h"
#include "platform/engine.h"

class UmpHandler {
public:
    // What the routine and its SDK-initialised callback share (one per run).
    struct Shared {
        std::atomic<bool> isDone{false};
        std::optional<bool> showPersonalizedAd;  // set on the main thread before the callback can run
    };

    // The step-wise routine; the caller runs it on the main thread and waits for its end.
    static Engine::Routine CoInitUmp();

    // What a run adds to the consent manager's events and reports the consent choice to.
    struct Hooks {
        std::function<void(bool)> toggleLoading;
        std::function<void()> shown;
        std::function<void(const Korvalen::Ump::UMPManager::CallbackData&)> formClosed;
        std::function<void(const Korvalen::Ump::UMPManager::CallbackData&)> error;
        std::function<void(std::optional<bool>)> logConsentChoice;
    };
    // The routine with its own hooks (the start-up handler of the consent module runs it too).
    static Engine::Routine Run(Hooks hooks);

    static void OnUmpShown() {}
    static void OnUmpError(const Korvalen::Ump::UMPManager::CallbackData&) {}
    static void OnUmpFormClosed(const Korvalen::Ump::UMPManager::CallbackData&);
    static void LogConsentChoice(std::optional<bool>) {}

    // The waits the last run made (for tests).
    static inline int lastRemoteConfigWaits = 0;
    static inline int lastSdkWaits = 0;

private:
    static std::function<void(bool)>& LoadingToggle();
};
