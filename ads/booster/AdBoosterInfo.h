#pragma once
// One booster unit, its ad types and networks, and the settings of one ad type.
#include <cstdint>
#include <string>

namespace Tollvik::AdsManager {

enum class AdsNetwork : int32_t { None = 0, Admob = 3, Max = 5 };
enum class AdType : int32_t { None = 0, Banner = 1, OpenAd = 2, Native = 3, Interstitial = 4, Rewarded = 5, InterstitialReward = 6 };
std::string ToString(AdsNetwork network);  // the member name, or the number
std::string ToString(AdType type);

struct AdBoosterInfo {
    std::string name;
    int32_t adType = 0;
    AdsNetwork network = AdsNetwork::None;
    std::string id;
    float eCPM = 0;

    Tollvik::AdsManager::AdType AdType() const { return static_cast<Tollvik::AdsManager::AdType>(adType); }
    // Units are told apart by their name.
    bool operator==(const AdBoosterInfo& o) const { return name == o.name; }
    bool operator!=(const AdBoosterInfo& o) const { return !(*this == o); }
    std::string ToString() const;  // "{name}_{adType}_{network}_{eCPM}"
};

// The booster settings of one ad type. Maps keyed by a record find it only through the very
// record they were stored under (its identity), whatever Equals says.
struct AdBoosterConfig {
    Tollvik::AdsManager::AdType adType = Tollvik::AdsManager::AdType::None;
    float min_eCPM = 0;
    int32_t numberAdLoad = 5;
    float eCPM_ratioIncrease = 1.1f;

    AdBoosterConfig() = default;
    explicit AdBoosterConfig(Tollvik::AdsManager::AdType type) : adType(type) {}
    void Init() {
        min_eCPM = 0;
        numberAdLoad = 5;
        eCPM_ratioIncrease = 1.1f;
    }
    bool Equals(const AdBoosterConfig& o) const { return adType == o.adType; }
    std::string ToString() const;  // "adType : {0}, min_eCPM : {1}, numberAdLoad : {2}"
};

}  // namespace Tollvik::AdsManager
