/*
 * Keeps the outcome of the remote configuration fetch in static state and turns a record's
 * priority numbers into networks on demand. SetUp stores the outcome and then publishes it;
 * CheckAndHandleFetchConfig answers from the stored outcome when there is one and otherwise queues
 * the listener for that publication.
 */
#include "ads/RemoteConfigAdsPlacement.h"

#include "ads/AdsManager.h"

using namespace Engine;

Ref<RemoteConfigAdsPlacement> RemoteConfigAdsPlacement::instance;
Action<bool> RemoteConfigAdsPlacement::OnRemoteConfigFetchCompleted;
TriStateFlag RemoteConfigAdsPlacement::initSuccess;

const std::optional<std::vector<CustomMediation::AD_NETWORK>>& RemoteConfigAdsPlacementData::GetAdNetworkPriority() {
    // The flag marks the work as done even when there is no list; a change to the numbers after
    // the first call is not picked up.
    if (!_built) {
        _built = true;
        if (priority) {
            // An empty list gives an empty vector, which stays distinct from no list at all.
            adNetworkPriority.emplace();
            for (int32_t n : *priority) adNetworkPriority->push_back(static_cast<CustomMediation::AD_NETWORK>(n));
        }
    }
    return adNetworkPriority;
}

std::string RemoteConfigAdsPlacementData::ToString() const { return std::to_string(placementID); }

void RemoteConfigAdsPlacement::CheckAndHandleFetchConfig(Listener listener) {
    if (initSuccess.HasValue()) {
        if (listener) listener(HasInitialized(true));
        return;
    }
    OnRemoteConfigFetchCompleted += std::move(listener);
}

bool RemoteConfigAdsPlacement::HasInitialized(bool logError) {
    const bool ok = initSuccess.Value();
    if (!ok && logError) Debug::Log("Remote config for ads manager has not initialized successfully.");
    return ok;
}

RemoteConfigAdsPlacementData* RemoteConfigAdsPlacement::GetPlacementConfigData(AdPlacement::Type) { return nullptr; }
void RemoteConfigAdsPlacement::SetUp(bool isSuccess) {
    // Stored first, so a listener that registers another during the publication gets it answered
    // at once.
    initSuccess.Set(isSuccess);
    OnRemoteConfigFetchCompleted(isSuccess);
}
void RemoteConfigAdsPlacement::Awake() {}
void RemoteConfigAdsPlacement::Start() {}
bool RemoteConfigAdsPlacement::CheckHideAds(AdPlacement::Type) { return false; }
std::optional<std::vector<CustomMediation::AD_NETWORK>> RemoteConfigAdsPlacement::GetAdsNetworkPriority(AdPlacement::Type) {
    return std::nullopt;
}
bool RemoteConfigAdsPlacement::Parse(const std::string&) { return false; }
