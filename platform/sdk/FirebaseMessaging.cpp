/*
 * Delivers a simulated messaging token to registered handlers. Adding a handler stores it under a
 * new id and posts one delayed task, which looks the handler up again before calling it.
 */
#include "platform/sdk/FirebaseState.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

SubscriptionId FirebaseMessaging::AddTokenReceived(TokenHandler handler) {
    if (!handler) return 0;
    auto& s = detail::State();
    const double latency = s.settings.messagingLatency;
    SubscriptionId id;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.messagingToken.empty()) s.messagingToken = detail::MakeToken(0x3e55a9u, 152);
        id = ++s.nextTokenHandler;
        s.tokenHandlers[id] = std::move(handler);
        generation = s.generation;
    }
    FirebaseSim::thread().Post(latency, [id, generation] {
        auto& st = detail::State();
        TokenHandler h;
        TokenReceivedEventArgs args;
        {
            std::lock_guard<std::mutex> lock(st.mutex);
            auto it = st.tokenHandlers.find(id);
            // A handler removed in the meantime, or registered before a reset, is not called.
            if (st.generation != generation || it == st.tokenHandlers.end()) return;
            h = it->second;
            args.Token = st.messagingToken;
        }
        // Called on a copy after the lock is released, so the handler may itself add or remove
        // handlers without deadlocking.
        h(nullptr, args);
    });
    return id;
}

void FirebaseMessaging::RemoveTokenReceived(SubscriptionId id) {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.tokenHandlers.erase(id);
}

}  // namespace Engine::Sdk
