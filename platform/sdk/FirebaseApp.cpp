/*
 * Simulates the dependency check that an app makes before it uses Firebase. The call copies the
 * settings, counts itself and posts a task to the Firebase thread; the task builds the outcome and
 * passes it to the continuation.
 */
#include "platform/sdk/FirebaseState.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Covers a value outside the enumerators; the switch has no default case, so compilers can
    // warn when a new status is not handled.
    return "UnavailableOther";
}

FirebaseApp* FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return &app;
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(const TaskOutcome<DependencyStatus>&)> continuation) {
    auto& s = detail::State();
    // A copy made at call time, so later changes to the settings do not alter a check already
    // under way.
    const FirebaseSimSettings cfg = s.settings;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.dependencyChecks;
    }
    FirebaseSim::thread().Post(cfg.dependencyLatency, [cfg, continuation = std::move(continuation)] {
        TaskOutcome<DependencyStatus> outcome;
        if (cfg.dependencyCheckFails) {
            // A failed check is a faulted task with an exception, which differs from a completed
            // check that reports an unavailable status.
            outcome.status = TaskStatus::Faulted;
            outcome.exception = std::make_exception_ptr(std::runtime_error("Dependency check could not be completed"));
        } else {
            outcome.result = cfg.dependencyStatus;
        }
        if (continuation) continuation(outcome);
    });
}

}  // namespace Engine::Sdk
