#pragma once
// The mediation SDK as the game sees it: start-up with an SDK key, the interstitial, rewarded,
// banner and app-open formats by ad unit id, its consent flow and its mediation debugger.
// Simulated here (platform/sdk/MediationSim.cpp), steered by the device profile
// (MediationSim). Every callback arrives on the SDK's own worker thread (SdkThread), as on a
// device; the calls themselves are made on the main thread.
//
// The SDK key and the ad unit ids are account settings (MediationAccount): filled from the
// device profile or the environment, kept in memory; the SDK key is never logged or written.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/SyncAction.h"

namespace Engine::Sdk {

class SdkThread;

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER", "APPOPEN", "MREC"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;            // US dollars for the impression; negative: an error
    std::string RevenuePrecision;  // "publisher_defined", "exact", "estimated", "undefined"
};

struct MaxErrorInfo {
    enum class ErrorCode {
        Unspecified = -1,
        NoFill = 204,
        AdLoadFailed = -5001,
        NoNetwork = -1009,
        FullscreenAdNotReady = -24,
        DisplayFailed = -4205,
        InvalidAdUnit = -5603
    };
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};
const char* ToString(MaxErrorInfo::ErrorCode code);

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };
const char* ToString(ConsentFlowUserGeography geography);

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    Sdk::ConsentFlowUserGeography ConsentFlowUserGeography = Sdk::ConsentFlowUserGeography::Unknown;
    std::string CountryCode;
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
const char* ToString(BannerPosition position);

// The SDK's consent error record.
struct MaxCmpError {
    enum class ErrorCode { Unspecified = -1, IntegrationError = 1, FormUnavailable = 2, FormNotRequired = 3 };
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};
const char* ToString(MaxCmpError::ErrorCode code);

class MaxCmpService {
public:
    // Shows the consent flow to a user who has already launched; the callback runs on the SDK
    // thread with the error, or none.
    static void ShowCmpForExistingUser(std::function<void(const std::optional<MaxCmpError>&)> onCompleted);
};

class MaxSdk {
public:
    static void SetSdkKey(const std::string& sdkKey);
    static void SetVerboseLogging(bool enabled);
    // Starts the SDK (and its consent flow); OnSdkInitializedEvent follows on the SDK thread.
    static void InitializeSdk();
    static bool IsInitialized();
    static void ShowMediationDebugger();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");
    // The unit's advert is on screen: from its show until its hidden callback has been
    // delivered. It stays up while the application is in the background.
    static bool IsInterstitialShowing(const std::string& adUnitId);

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");
    static bool IsRewardedAdShowing(const std::string& adUnitId);

    // The SDK loads a created banner at once and reloads it by itself while it is shown.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    // Height in density-independent points of an adaptive banner across the screen.
    static float GetAdaptiveBannerHeight();
    // The device's screen density: pixels per density-independent point.
    static float GetScreenDensity();

    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "");
    static bool IsAppOpenAdShowing(const std::string& adUnitId);
};

// The SDK's events. Raised on the SDK thread; handlers may be added from any thread.
struct MaxSdkCallbacks {
    using AdEvent = SyncAction<const std::string&, const MaxAdInfo&>;
    using ErrorEvent = SyncAction<const std::string&, const MaxErrorInfo&>;
    using DisplayErrorEvent = SyncAction<const std::string&, const MaxErrorInfo&, const MaxAdInfo&>;
    using RewardEvent = SyncAction<const std::string&, const MaxReward&, const MaxAdInfo&>;

    static inline SyncAction<const MaxSdkConfiguration&> OnSdkInitializedEvent;

    struct Interstitial {
        static inline AdEvent OnAdLoadedEvent, OnAdDisplayedEvent, OnAdClickedEvent, OnAdHiddenEvent,
            OnAdRevenuePaidEvent;
        static inline ErrorEvent OnAdLoadFailedEvent;
        static inline DisplayErrorEvent OnAdDisplayFailedEvent;
    };
    struct Rewarded {
        static inline AdEvent OnAdLoadedEvent, OnAdDisplayedEvent, OnAdClickedEvent, OnAdHiddenEvent,
            OnAdRevenuePaidEvent;
        static inline ErrorEvent OnAdLoadFailedEvent;
        static inline DisplayErrorEvent OnAdDisplayFailedEvent;
        static inline RewardEvent OnAdReceivedRewardEvent;
    };
    struct Banner {
        static inline AdEvent OnAdLoadedEvent, OnAdClickedEvent, OnAdRevenuePaidEvent, OnAdExpandedEvent,
            OnAdCollapsedEvent;
        static inline ErrorEvent OnAdLoadFailedEvent;
    };
    struct MRec {
        static inline AdEvent OnAdRevenuePaidEvent;
    };
    struct AppOpen {
        static inline AdEvent OnAdLoadedEvent, OnAdDisplayedEvent, OnAdClickedEvent, OnAdHiddenEvent,
            OnAdRevenuePaidEvent;
        static inline ErrorEvent OnAdLoadFailedEvent;
        static inline DisplayErrorEvent OnAdDisplayFailedEvent;
    };
    // Forgets every handler (the simulated device's reset).
    static void ClearAll();
};

// ---- the account settings ------------------------------------------------------------------

// The mediation account of this build: the SDK key and one ad unit id per format. Filled by
// the runner from the device profile or the environment (LINECOLOR_MAX_SDK_KEY,
// LINECOLOR_MAX_BANNER_UNIT, LINECOLOR_MAX_INTER_UNIT, LINECOLOR_MAX_REWARDED_UNIT,
// LINECOLOR_MAX_APPOPEN_UNIT). Main thread.
struct MediationAccount {
    std::string sdkKey;
    std::string bannerUnit, interstitialUnit, rewardedUnit, appOpenUnit;
    static MediationAccount& Current();
    // Fills every empty member from its environment variable.
    void FillFromEnvironment();
};

// ---- the simulated device ------------------------------------------------------------------

// How one format's adverts behave. Chances are drawn from the profile's seed; 0 and 1 are exact.
struct MediationFormatProfile {
    float fill = 1;            // chance that a load brings an advert (else "No Fill")
    float noAnswer = 0;        // chance that a load is never answered
    float displayFailure = 0;  // chance that a show fails to display
    float lateClose = 0;       // chance that a shown advert closes only after lateCloseSeconds
    double loadLatency = 0.5;  // seconds from the load to its answer
    double showSeconds = 3;    // headless: seconds an advert stays up before it closes
    double lateCloseSeconds = 150;
    double revenue = 0.01;  // US dollars per impression (negative: the SDK's error value)
    std::string revenuePrecision = "exact";
    std::string networkName = "SimNetwork";
    bool rewardEarned = true;   // rewarded: the reward comes before the close (window: when the countdown ends)
    double reloadSeconds = 30;  // banner: automatic reload interval while shown
};

struct MediationSimSettings {
    double initLatency = 0.6;
    bool initNeverAnswers = false;
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;
    std::string countryCode = "US";
    double cmpLatency = 0.3;
    bool cmpFails = false;
    float bannerHeight = 50;  // adaptive banner height in points
    uint32_t seed = 1;
    MediationFormatProfile interstitial, rewarded, banner, appOpen;
};

struct MediationCall {
    std::string op;      // "LoadInterstitial", "ShowBanner", ...
    std::string adUnit;  // never written anywhere; tests compare it
    double time = 0;
};

class MediationSim {
public:
    // Main thread. Reset to the defaults by Runtime::Init: set after it.
    static MediationSimSettings& settings();
    static void Configure(const MediationSimSettings& settings);

    // What the SDK has been asked (tests). Any thread.
    static std::vector<MediationCall> calls();
    static int Count(const std::string& op);
    static int initializeCalls();
    static bool verboseLogging();
    static bool sdkKeyMatches(const std::string& key);
    static bool bannerVisible(const std::string& adUnitId);
    static std::optional<BannerPosition> bannerPosition(const std::string& adUnitId);
    static int bannerCount();  // banners created

    // The full-screen advert on screen, if any, and its close button (a person's press).
    static std::optional<std::string> showingFormat();
    static void PressClose();
    static void PressCloseOf(uint64_t showId);
    // The advert on screen is gone without a close, as when the system ends an advert's
    // screen while the application is in the background: no callback follows.
    static void LoseShownAdvert();

    static SdkThread& thread();
    static void Reset();
};

}  // namespace Engine::Sdk
