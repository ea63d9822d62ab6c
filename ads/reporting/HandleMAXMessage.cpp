/*
 * Turns advert events into analytics, attribution and log records, and takes the booster's minimum
 * eCPM from the first loads that carry a price. The two Initialize functions subscribe the
 * handlers; until they run, nothing is reported. MAX adverts arrive by two routes: the adapter's
 * events, which carry a placement and feed logs, floors and attribution, and the raw SDK events,
 * which feed the analytics revenue records. One paid interstitial therefore yields an attribution
 * record, an ad_impression and an ad_show. AdMob payments come from the booster's own event and
 * yield an ad_show in the same shape.
 */
#include "ads/reporting/HandleMAXMessage.h"

#include "ads/AdsManager.h"
#include "ads/booster/AdmobBooster.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/max/MAXAdsWrapper.h"
#include "platform/format.h"
#include "platform/sdk/SdkThread.h"
#include "services/AppsFlyerWrapper.h"
#include "services/FirebaseManager.h"

namespace Korvalen::AdsMediation::MAXWrapper {

using Engine::Sdk::Parameter;
using Tollvik::AdsManager::AdsBoosterRevenue;
using Tollvik::AdsManager::AdType;

namespace {
// Adds the handler and stores an action that undoes exactly this subscription. The action keeps a
// reference to the event, so the event must outlive its entry in the list; the id is copied
// because the local is gone by then.
template <class Event, class Fn>
void Subscribe(Event& event, std::vector<std::function<void()>>& unsubscribe, Fn fn) {
    const Engine::SubscriptionId id = event.Add(fn);
    unsubscribe.push_back([&event, id] { event.Remove(id); });
}

// Goes through the main thread because several callers run on the SDK's thread.
void Log(const std::string& text) { Engine::Sdk::LogOnMainThread(Engine::LogType::Log, text); }
}  // namespace

// Revenue is for one impression and eCPM is for a thousand, so 0.0125 becomes 12.5. The value is
// narrowed to float before the multiplication, so the last digits can differ from MaxShowEcpmOf,
// which multiplies in double and rounds once.
float HandleMAXMessage::FloorOf(double revenue) { return static_cast<float>(revenue) * 1000.0f; }
float HandleMAXMessage::MaxShowEcpmOf(double revenue) { return static_cast<float>(revenue * 1000.0); }
// AdMob gives micros, millionths of a currency unit. 12500 micros times 1000 impressions is
// 12500000, and divided by a million that is 12.5, the same scale as the MAX figure for 0.0125.
// The first product is taken in 64-bit integers, before any rounding.
float HandleMAXMessage::AdmobShowEcpmOf(int64_t micros) { return static_cast<float>(micros * 1000) / 1000000.0f; }

void HandleMAXMessage::Initialize() {
    // Dropping the earlier subscriptions first lets this run again without doubling handlers,
    // which would report each payment twice.
    for (auto& u : s_Unsubscribe) u();
    s_Unsubscribe.clear();
    using W = MAXAdsWrapper;
    auto& u = s_Unsubscribe;
    Subscribe(W::onInterAdLoadFailedEvent, u, &OnInterAdLoadFailedEvent);
    Subscribe(W::onInterAdDisplayFailedEvent, u, &OnInterAdDisplayFailedEvent);
    Subscribe(W::onInterAdDisplayedEvent, u, &OnInterAdDisplayedEvent);
    Subscribe(W::onInterAdRevenuePaidEvent, u, &OnInterAdRevenuePaidEvent);
    Subscribe(W::onInterAdLoadedEvent, u, &OnInterAdLoadedEvent);
    // Formats share handlers where the record needs just the placement and the advert's details,
    // so a change to an OnInterAd handler can also affect rewarded, banner or app-open adverts.
    Subscribe(W::onRewardAdDisplayFailedEvent, u, &OnInterAdDisplayFailedEvent);
    Subscribe(W::onRewardAdLoadFailedEvent, u, &OnInterAdLoadFailedEvent);
    Subscribe(W::onRewardAdRevenuePaidEvent, u, &OnRewardAdRevenuePaidEvent);
    Subscribe(W::onRewardAdDisplayedEvent, u, &OnInterAdDisplayedEvent);
    Subscribe(W::onRewardAdLoadedEvent, u, &OnRewardAdLoaded);
    Subscribe(W::onBannerAdLoadFailedEvent, u, &OnInterAdLoadFailedEvent);
    Subscribe(W::onBannerAdRevenuePaidEvent, u, &OnBannerAdRevenuePaidEvent);
    Subscribe(W::onBannerAdLoadedEvent, u, &OnBannerAdLoaded);
    Subscribe(W::onAOAdDisplayEvent, u, &OnInterAdDisplayedEvent);
    Subscribe(W::onAOAdRevenuePaidEvent, u, &OnAppOpenAdRevenuePaidEvent);
    Subscribe(W::onAOAdLoadedEvent, u, &OnAppOpenAdLoadedEvent);
    using C = Engine::Sdk::MaxSdkCallbacks;
    // Interstitials alone get a second record here, the ad_show, after the ad_impression that all
    // four formats send.
    Subscribe(C::Interstitial::OnAdRevenuePaidEvent, u, [](const std::string& id, const AdInfo& info) {
        OnMaxAdRevenuePaidEvent(id, info);
        OnMaxInterAdRevenuePaidEvent(id, info);
    });
    Subscribe(C::Rewarded::OnAdRevenuePaidEvent, u, &OnMaxAdRevenuePaidEvent);
    Subscribe(C::Banner::OnAdRevenuePaidEvent, u, &OnMaxAdRevenuePaidEvent);
    Subscribe(C::MRec::OnAdRevenuePaidEvent, u, &OnMaxAdRevenuePaidEvent);
}

void HandleMAXMessage::OnInterAdLoadFailedEvent(AdPlacement::Type placement, const ErrorInfo& error) {
    AdsManager::LogError(error.Message, placement.ToString());
}

void HandleMAXMessage::OnInterAdDisplayFailedEvent(AdPlacement::Type placement, const ErrorInfo& error) {
    AdsManager::LogError(error.Message, placement.ToString());
}

void HandleMAXMessage::OnInterAdDisplayedEvent(AdPlacement::Type placement, const AdInfo& info) {
    Log(Engine::Format("MAX Ad displayed. Placement: {0} - ID: {1}", placement.ToString(), info.AdUnitIdentifier));
}

void HandleMAXMessage::OnBannerAdLoaded(AdPlacement::Type placement, const AdInfo& info) {
    Log(Engine::Format("MAX Ad loaded. Placement: {0} - ID: {1}", placement.ToString(), info.AdUnitIdentifier));
}

void HandleMAXMessage::OnAppOpenAdLoadedEvent(AdPlacement::Type, const AdInfo&) {}

void HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Type, const AdInfo& info) {
    AdsBoosterRevenue* booster = AdsBoosterRevenue::Instance();
    // A floor above zero is kept, so later loads neither change it nor reach the booster load
    // below.
    if (booster->GetMin_eCPM(AdType::Interstitial) > 0) return;
    if (Engine::Application::isDevelopmentBuild()) {
        // Development builds take a random floor and ignore the advert's revenue; no max_ecpm
        // event is sent for it.
        const float floor = Engine::Random::Range(22.0f, 50.0f);
        Engine::Debug::Log(Engine::Format("Set min_ecpm inter ad : {0}", floor));
        booster->SetMin_eCPM(AdType::Interstitial, floor);
    } else {
        const float floor = FloorOf(info.Revenue);
        Engine::Debug::Log(Engine::Format("Set min_ecpm inter ad : {0}", floor));
        booster->SetMin_eCPM(AdType::Interstitial, floor);
        FirebaseManager::LogEvent("max_ecpm", "ecpm", static_cast<double>(floor));
        Engine::Debug::Log("max_ecpm, ecpm, (float)adInfo.Revenue * 1000");
    }
    // Asked for only after the floor has been stored, in both kinds of build.
    booster->LoadAdBooster(AdType::Interstitial);
}

void HandleMAXMessage::OnRewardAdLoaded(AdPlacement::Type, const AdInfo& info) {
    AdsBoosterRevenue* booster = AdsBoosterRevenue::Instance();
    // Same keep-the-first rule as for interstitials, but the floor is only stored: no event, no
    // random value and no booster load.
    if (booster->GetMin_eCPM(AdType::Rewarded) <= 0) booster->SetMin_eCPM(AdType::Rewarded, FloorOf(info.Revenue));
}

void HandleMAXMessage::OnInterAdRevenuePaidEvent(AdPlacement::Type p, const AdInfo& i) { OnAdRevenuePaidEvent(p, i); }
void HandleMAXMessage::OnRewardAdRevenuePaidEvent(AdPlacement::Type p, const AdInfo& i) { OnAdRevenuePaidEvent(p, i); }
void HandleMAXMessage::OnBannerAdRevenuePaidEvent(AdPlacement::Type p, const AdInfo& i) { OnAdRevenuePaidEvent(p, i); }
void HandleMAXMessage::OnAppOpenAdRevenuePaidEvent(AdPlacement::Type p, const AdInfo& i) { OnAdRevenuePaidEvent(p, i); }

// The banner's record is made on the SDK's thread; the attribution reporter accepts that.
void HandleMAXMessage::OnAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info) {
    // Zero passes and is reported; only negative values stop here.
    if (info.Revenue < 0) {
        // The banner path can be on the SDK's thread here, so the error is handed over rather than
        // logged directly.
        Engine::Sdk::LogOnMainThread(Engine::LogType::Error,
                                     Engine::Format("MAX Ad revenue for placement {0} returned {1} due to an error.",
                                                    placement.ToString(), info.Revenue));
        return;
    }
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::EventValues data;
    Engine::Sdk::SetEventValue(data, ad_unit_id, placement.ToString());
    Engine::Sdk::SetEventValue(data, precision_type, info.RevenuePrecision);
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::TrackRevenueMAX(info.Revenue, "USD", "", data);
}

// Runs on the SDK's thread. A negative revenue is the SDK's error value, not a revenue: it is
// not reported, as the attribution path does not report it.
void HandleMAXMessage::OnMaxAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    if (info.Revenue < 0) return;
    Log("Log Paid Event");
    // The value is the plain revenue of this one impression, such as 0.0125, not the per-thousand
    // figure that ad_show carries.
    FirebaseManager::LogEvent(ad_impression, std::vector<Parameter>{
                                                 Parameter("ad_platform", "AppLovin"),
                                                 Parameter("ad_source", info.NetworkName),
                                                 Parameter("ad_unit_name", info.AdUnitIdentifier),
                                                 Parameter("ad_format", info.AdFormat),
                                                 Parameter("value", info.Revenue),
                                                 Parameter("currency", "USD"),
                                             });
}

void HandleMAXMessage::OnMaxInterAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    // Needs its own check: the subscribing lambda calls this even when OnMaxAdRevenuePaidEvent has
    // returned early.
    if (info.Revenue < 0) return;
    const float ecpm = MaxShowEcpmOf(info.Revenue);
    Log(Engine::Format("ad_show, ad_format : inter, ad_network : max, ecpm : {0}", ecpm));
    FirebaseManager::LogEvent("ad_show",
                              std::vector<Parameter>{Parameter("ad_format", "inter"), Parameter("ad_network", "max"),
                                                     Parameter("ecpm", static_cast<double>(ecpm))});
}

}  // namespace Korvalen::AdsMediation::MAXWrapper

void HandleAdmobBooster::Initialize() {
    using Tollvik::AdsManager::AdmobBooster;
    // Zero means not yet subscribed. Removing the old handler before adding the new one keeps a
    // repeated call from counting each payment twice.
    if (s_Subscription) AdmobBooster::OnInterAdPaid.Remove(s_Subscription);
    s_Subscription = AdmobBooster::OnInterAdPaid.Add(&HandleAdmobBooster::OnInterAdPaid);
}

void HandleAdmobBooster::OnInterAdPaid(const std::string&, const Engine::Sdk::Admob::AdValue& value) {
    using Korvalen::AdsMediation::MAXWrapper::HandleMAXMessage;
    const float ecpm = HandleMAXMessage::AdmobShowEcpmOf(value.Value);
    // Event and parameter names match the MAX ad_show record, so both networks land in one series
    // told apart by ad_network. Renaming one here means renaming it there too.
    FirebaseManager::LogEvent(
        "ad_show", std::vector<Engine::Sdk::Parameter>{Engine::Sdk::Parameter("ad_format", "inter"),
                                                       Engine::Sdk::Parameter("ad_network", "admob"),
                                                       Engine::Sdk::Parameter("ecpm", static_cast<double>(ecpm))});
    Engine::Debug::Log(Engine::Format("ad_show, ad_format : inter, ad_network : admob, ecpm : {0}", ecpm));
}
