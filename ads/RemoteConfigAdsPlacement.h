#pragma once
// Remote configuration steers each advert placement: whether it may show, which networks are
// asked for it and in which order, and its own interstitial spacing. Once the remote fetch of
// this launch has an outcome, the component reads "ads_placement_config_2", installs its
// visibility and priority rules on the ads manager and publishes the outcome to its listeners.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/CustomMediation.h"
#include "platform/engine.h"
#include "services/TriStateFlag.h"

// One placement's record.
class RemoteConfigAdsPlacementData {
public:
    int32_t placementID = 0;
    bool show = false;
    std::optional<std::vector<int32_t>> priority;
    float timeBetweenShow = 0.0f;

    // `priority` as networks, built on first use and kept; none when the record has no list.
    const std::optional<std::vector<CustomMediation::AD_NETWORK>>& GetAdNetworkPriority();
    std::string ToString() const;

private:
    bool _built = false;
    std::optional<std::vector<CustomMediation::AD_NETWORK>> adNetworkPriority;
};

// A network and whether it is on; nothing reads it.
struct RemoteConfigAdsNetworkData {
    CustomMediation::AD_NETWORK adNetwork = CustomMediation::AD_NETWORK::None;
    bool enable = false;
    // "{0}, {1}": the network's name and "True" or "False".
    std::string ToString() const;
};

class RemoteConfigAdsPlacement : public Engine::Component {
public:
    using Listener = std::function<void(bool)>;

    std::string adsPlacementConfigKey = "ads_placement_config_2";

    static Engine::Ref<RemoteConfigAdsPlacement> instance;
    static Engine::Action<bool> OnRemoteConfigFetchCompleted;

    // Calls `listener` with the outcome once the rules are installed (at once when they are).
    static void CheckAndHandleFetchConfig(Listener listener);
    static bool HasInitialized(bool logError);

    // The placement's record, or none (logged).
    RemoteConfigAdsPlacementData* GetPlacementConfigData(AdPlacement::Type placement);

    // The fetch listener: reads the placement table, installs the rules on the ads manager
    // (creating it when needed), then publishes `isSuccess`, whatever the text held.
    void SetUp(bool isSuccess);

    void Awake() override;
    void Start() override;

    static TriStateFlag initSuccess;

private:
    std::optional<std::map<std::string, RemoteConfigAdsPlacementData>> configData;

    static void Publish(bool isSuccess);
    bool CheckHideAds(AdPlacement::Type placement);
    std::optional<std::vector<CustomMediation::AD_NETWORK>> GetAdsNetworkPriority(AdPlacement::Type placement);
    bool Parse(const std::string& text);
};
