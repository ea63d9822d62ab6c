/*
 * Hands out a made-up installation token through a delayed task. The token is stored in the shared
 * state and reused until a refresh is forced or a reset clears it. The settings copied at the call
 * decide whether the continuation sees the token, an exception or a bare status.
 */
#include <random>

#include "platform/engine/Runtime.h"
#include "platform/sdk/FirebaseState.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace detail {
std::string MakeToken(uint32_t salt, size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Seeded from the runtime options and the salt, so the same seed, salt and length give the
    // same token on each run.
    std::mt19937 rng(Runtime::options().seed ^ salt);
    std::string token(length, 'A');
    // The alphabet has 64 characters, so the remainder covers all of them evenly.
    for (char& c : token) c = alphabet[rng() % 64];
    return token;
}
}  // namespace detail

FirebaseInstallations* FirebaseInstallations::DefaultInstance() {
    static FirebaseInstallations installations;
    return &installations;
}

void FirebaseInstallations::GetTokenAsync(bool forceRefresh,
                                          std::function<void(const TaskOutcome<std::string>&)> continuation) {
    auto& s = detail::State();
    const FirebaseSimSettings cfg = s.settings;
    std::string token;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.installationId.empty() || forceRefresh) s.installationId = detail::MakeToken(0x1d5a11u, 120);
        token = s.installationId;
    }
    FirebaseSim::thread().Post(cfg.installationsLatency, [cfg, token, continuation = std::move(continuation)] {
        TaskOutcome<std::string> outcome;
        outcome.status = cfg.installationsResult;
        if (cfg.installationsResult == TaskStatus::Faulted)
            outcome.exception = std::make_exception_ptr(FirebaseException(3, "Installation token request failed"));
        else if (cfg.installationsResult == TaskStatus::RanToCompletion)
            outcome.result = token;
        if (continuation) continuation(outcome);
    });
}

}  // namespace Engine::Sdk
