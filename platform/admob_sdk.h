#pragma once
// The mobile ads SDK that the revenue booster loads its units from: start-up, interstitial and
// rewarded adverts by ad unit id, and the events of each advert. Simulated here
// (platform/sdk/AdmobSim.cpp), steered by the device profile (AdmobSim). Load answers, the
// start-up answer and every advert event arrive on the SDK's worker thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SyncAction.h"

namespace Engine::Sdk {
class SdkThread;
}

namespace Engine::Sdk::Admob {

struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    PrecisionType Precision = PrecisionType::Unknown;
    int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode = "USD";
};

struct AdError {
    int Code = 0;
    std::string Message;
};
using LoadAdError = AdError;

struct Reward {
    std::string Type;
    double Amount = 0;
};

struct AdRequest {};
struct InitializationStatus {};

class MobileAds {
public:
    // The answer runs on the SDK thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onInitialized);
};

// One advert of a unit; shared between the caller and the SDK thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(std::string adUnitId, bool rewarded);
    virtual ~FullScreenAd() = default;
    const std::string& adUnitId() const { return m_AdUnitId; }
    bool CanShowAd() const;
    void Destroy();

    SyncAction<const AdValue&> OnAdPaid;
    SyncAction<> OnAdClicked;
    SyncAction<> OnAdFullScreenContentClosed;
    SyncAction<const AdError&> OnAdFullScreenContentFailed;
    SyncAction<> OnAdFullScreenContentOpened;
    SyncAction<> OnAdImpressionRecorded;

protected:
    void ShowAd(std::function<void(const Reward&)> onReward);

private:
    friend struct AdmobAccess;
    std::string m_AdUnitId;
    bool m_Rewarded;
    uint64_t m_Id = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<LoadAdError>&)>;
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), false) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<LoadAdError>&)>;
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), true) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // `onReward` runs on the SDK thread when the reward is earned.
    void Show(std::function<void(const Reward&)> onReward) { ShowAd(std::move(onReward)); }
};

// ---- the simulated device ------------------------------------------------------------------

// How the adverts of one unit behave (chances drawn from the seed; 0 and 1 are exact).
struct AdmobUnitProfile {
    float fill = 1;
    float noAnswer = 0;
    float displayFailure = 0;
    float lateClose = 0;
    double loadLatency = 0.4;
    double showSeconds = 3;
    double lateCloseSeconds = 150;
    int64_t valueMicros = 15000;  // paid value of one impression
    double loadedLifetime = 3600;  // seconds a loaded advert stays showable
};

struct AdmobSimSettings {
    double initLatency = 0.4;
    bool initNeverAnswers = false;
    uint32_t seed = 7;
    AdmobUnitProfile defaults;
    std::map<std::string, AdmobUnitProfile> units;  // by ad unit id
};

class AdmobSim {
public:
    static AdmobSimSettings& settings();  // main thread; reset by Runtime::Init
    static void Configure(const AdmobSimSettings& settings);
    static int initializeCalls();
    static int loadRequests(const std::string& adUnitId);  // loads that reached the network
    static int showCalls();
    static int liveAds();  // adverts neither destroyed nor used up
    static bool showing();
    static void PressClose();  // the card's close button
    static SdkThread& thread();
    static void Reset();
};

}  // namespace Engine::Sdk::Admob
