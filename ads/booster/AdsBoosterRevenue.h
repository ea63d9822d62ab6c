#pragma once
// The revenue booster: booster units with a configured eCPM per ad type, a price floor per
// type, and load runs that try the candidates above the floor one after the other until one
// loads; the loaded unit waits to be shown in place of a mediation interstitial.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/booster/AdBoosterInfo.h"
#include "ads/booster/INetworkBooster.h"
#include "framework/core/MonoSingleton.h"
#include "platform/engine.h"

namespace Tollvik::AdsManager {

class AdsBoosterRevenue : public Tollvik::Core::MonoSingleton<AdsBoosterRevenue> {
public:
    enum class AdState : int32_t { Notset = 0, Ready2Load = 1, Loading = 2, Ready2Show = 3, Showing = 4 };

    using ConfigPtr = std::shared_ptr<AdBoosterConfig>;

    // A lazy candidate sequence over one settings record: every walk computes its units anew
    // from the record's values and the type's unit list at that moment.
    class CandidateSequence {
    public:
        class Walk {
        public:
            std::optional<AdBoosterInfo> Next();

        private:
            friend class CandidateSequence;
            const AdsBoosterRevenue* m_Owner = nullptr;
            ConfigPtr m_Record;
            std::vector<AdBoosterInfo> m_List;
            int m_Index = 0;
            bool m_Started = false;
        };
        CandidateSequence(const AdsBoosterRevenue* owner, ConfigPtr record) : m_Owner(owner), m_Record(std::move(record)) {}
        Walk Begin() const;
        std::vector<AdBoosterInfo> ToList() const;  // one whole walk
        const ConfigPtr& record() const { return m_Record; }

    private:
        const AdsBoosterRevenue* m_Owner;
        ConfigPtr m_Record;
    };
    using SequencePtr = std::shared_ptr<CandidateSequence>;

    std::shared_ptr<Engine::TextAsset> _defaultAdsBoosterText;
    bool _initalize = false;
    bool _active = true;
    float timeBetweenLoadAd = 5;
    // In insertion order; keyed by record identity.
    std::optional<std::vector<std::pair<ConfigPtr, std::vector<AdBoosterInfo>>>> _adsBoosterConfig;
    std::optional<std::vector<std::pair<AdsNetwork, INetworkBooster*>>> _networksInGame;
    std::optional<std::map<AdType, AdBoosterInfo>> _adsBoosterResult;
    std::optional<std::map<AdType, AdState>> _loadAdsState;
    std::optional<std::map<const AdBoosterConfig*, SequencePtr>> _ads2Load;

    // The client of a network named in a unit list (AdMob: the AdmobBooster singleton); tests
    // may put a stand-in here. None for a network without a client.
    static inline std::function<INetworkBooster*(AdsNetwork)> clientFor;

    bool Initalize() const { return _initalize; }
    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }

    void Init();
    void SetupAdsBoosterInfo(const std::string& json);
    void SetMin_eCPM(AdType adType, float eCPM);
    float GetMin_eCPM(AdType adType) const;
    void SetNumberLoadAd(AdType adType, int32_t number);
    void Set_eCPM_RatioIncrease(AdType adType, float ratio);
    void LoadAdBooster(AdType adType);
    bool CanShowAdBooster(AdType adType) const;
    void ShowAdBooster(AdType adType, std::function<void(bool)> onAdClose);

    ConfigPtr FindBoosterConfig(AdType adType) const;
    SequencePtr GetAd2Load(const ConfigPtr& config) const;
    AdState StateOf(AdType adType) const;  // Notset when the type has no entry
    // The units stored under that very record (empty when the record is no longer stored).
    const std::vector<AdBoosterInfo>* UnitsOf(const AdBoosterConfig* record) const;


private:
    Engine::Routine Co_LoadInterAdBooster(SequencePtr ads2Load);
    Engine::Routine Co_LoadRewardAdBooster(SequencePtr ads2Load);
    INetworkBooster* ClientOf(AdsNetwork network) const;
    void SetState(AdType adType, AdState state);
};

std::string ToString(AdsBoosterRevenue::AdState state);

}  // namespace Tollvik::AdsManager
