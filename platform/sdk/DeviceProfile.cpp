/*
 * Reads a JSON device profile and hands its values to the simulated mediation and AdMob SDKs, the
 * consent plugin, the network timeline and the mediation account. ApplyDeviceProfileFile loads and
 * parses the text, then ApplyDeviceProfile passes each top-level section to its own Apply
 * function. Those functions describe the members they accept as tables of key, target and range,
 * which ReadFields checks and stores. A bad value throws ProfileError, which ApplyDeviceProfile
 * turns into a false result and a message. Sections take effect one after another, so a fault in
 * one does not undo the sections before it.
 */
#include "platform/sdk/DeviceProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/admob_sdk.h"
#include "platform/android/Device.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/mediation_sdk.h"

namespace Engine::Sdk {

namespace {

// Carries the message for a bad member out of the nested readers; ApplyDeviceProfile catches it,
// so it does not reach the caller.
struct ProfileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The longest span a profile may set (latencies, advert lengths, the network timeline): a day.
constexpr double kMaxSeconds = 86400;
// A banner reloads at most this often; a shorter interval would keep the SDK thread busy.
constexpr double kShortestBannerReload = 1;
// The most changes of state a dropping network may plan.
constexpr double kMaxNetworkChanges = 100000;

// Formats a limit for an error message. Ten significant digits print the largest seed, 4294967295,
// in full, and %g drops trailing zeros, so a day reads 86400.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// Gives null both for an absent key and for a parent that is not an object. A key present with a
// JSON null still gives a pointer, so the type checks of the callers reject it. The pointer leads
// into `object` and is good only as long as that lives.
const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The member `name` of `object`, which must be an object when present.
const Json* Record(const Json& object, const char* name) {
    const Json* m = Member(object, name);
    if (m && !m->is_object()) throw ProfileError(std::string(name) + " must be an object");
    return m;
}

// One member of a record: its key, where it goes and, for a number, the range it must lie in.
template <class R>
struct Field {
    using Target = std::variant<bool R::*, std::string R::*, float R::*, double R::*, uint32_t R::*, int64_t R::*>;
    const char* key;
    Target member;
    // Applies to number fields; an entry such as {"loadLatency", member, 0} replaces the lower
    // limit and keeps a day as the upper one.
    double min = -kMaxSeconds;
    double max = kMaxSeconds;
};

// True for the uint32_t and int64_t targets, which then refuse fractions; ReadFields handles bool
// before it asks.
template <class T>
constexpr bool kWhole = std::is_integral_v<T>;

// Reads every field of `fields` that `object` has into `record`.
template <class R>
void ReadFields(const Json& object, R& record, std::initializer_list<Field<R>> fields) {
    // Fields are stored one by one, so a throw leaves the earlier ones changed in `record`.
    // Callers that must not apply half a section therefore pass a local copy. Keys that are not in
    // the table are ignored.
    for (const Field<R>& field : fields) {
        const Json* m = Member(object, field.key);
        if (!m) continue;
        // The variant tells which kind of member the field points to; the lambda is built once per
        // kind, and T selects the JSON type to demand and the conversion to make.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                const std::string key = field.key;
                if constexpr (std::is_same_v<T, bool>) {
                    if (!m->is_boolean()) throw ProfileError(key + " must be true or false");
                    record.*member = m->template get<bool>();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (!m->is_string()) throw ProfileError(key + " must be a text");
                    record.*member = m->template get<std::string>();
                } else {
                    if (!m->is_number()) throw ProfileError(key + " must be a number");
                    const double d = m->template get<double>();
                    // The range test is written as a negation so that a NaN fails it too. It also
                    // has to come before the cast below, since converting a double outside the
                    // range of the integer type is undefined. A seed of 1.5 lies in range but
                    // differs from its floor, so it is refused.
                    if (!(d >= field.min && d <= field.max) || (kWhole<T> && d != std::floor(d)))
                        throw ProfileError(key + (kWhole<T> ? " must be a whole number" : " must lie") + " between " +
                                           Number(field.min) + " and " + Number(field.max));
                    record.*member = static_cast<T>(d);
                }
            },
            field.member);
    }
}

// The members both SDKs' advert profiles have.
template <class P>
void ReadAdvert(const Json& f, P& p) {
    // P is named explicitly because the braced table gives the compiler nothing to deduce it from.
    // Chances run from 0 to 1; the times get just a lower limit of 0 and so may reach a day.
    ReadFields<P>(f, p,
                  {
                      {"fill", &P::fill, 0, 1},
                      {"noAnswer", &P::noAnswer, 0, 1},
                      {"displayFailure", &P::displayFailure, 0, 1},
                      {"lateClose", &P::lateClose, 0, 1},
                      {"loadLatency", &P::loadLatency, 0},
                      {"showSeconds", &P::showSeconds, 0},
                      {"lateCloseSeconds", &P::lateCloseSeconds, 0},
                  });
}

// Without the section `p` keeps what it had. The shared advert members are read first, then those
// that mediation formats alone have.
void ReadFormat(const Json& object, const char* name, MediationFormatProfile& p) {
    const Json* f = Record(object, name);
    if (!f) return;
    using P = MediationFormatProfile;
    ReadAdvert(*f, p);
    ReadFields<P>(*f, p,
                  {
                      {"revenue", &P::revenue, -1e6, 1e6},
                      {"revenuePrecision", &P::revenuePrecision},
                      {"networkName", &P::networkName},
                      {"rewardEarned", &P::rewardEarned},
                      {"reloadSeconds", &P::reloadSeconds, kShortestBannerReload},
                  });
}

// Checks for an object itself, because its callers pass the value of `defaults` or of a unit
// without having looked at its type.
void ReadUnit(const Json& f, Admob::AdmobUnitProfile& p) {
    if (!f.is_object()) throw ProfileError("an AdMob unit profile must be an object");
    using P = Admob::AdmobUnitProfile;
    ReadAdvert(f, p);
    ReadFields<P>(f, p,
                  {
                      {"valueMicros", &P::valueMicros, -1e12, 1e12},
                      {"loadedLifetime", &P::loadedLifetime, 0},
                  });
}

// Lets a profile choose between a plain answer and a failing call: true or false is returned as
// given, and the text "throw" makes an answer that throws.
Android::Answer ReadAnswer(const Json& v, const char* name) {
    if (v.is_boolean()) return Android::Answer::Of(v.get<bool>());
    if (v.is_string() && v.get<std::string>() == "throw") return Android::Answer::Throws("simulated failure");
    throw ProfileError(std::string(name) + " must be true, false or \"throw\"");
}

NetworkReachability ReadReachability(const Json& v) {
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "offline") return NetworkReachability::NotReachable;
    if (s == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (s == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    throw ProfileError("a network state must be \"offline\", \"carrier\" or \"lan\"");
}

void ApplyMediation(const Json& m) {
    using S = MediationSimSettings;
    // Works on a copy of the current settings: members the profile omits keep their values, and a
    // throw further down leaves the SDK as it was.
    S s = MediationSim::settings();
    std::string geography;
    ReadFields<S>(m, s,
                  {
                      {"seed", &S::seed, 0, 4294967295.0},
                      {"initLatency", &S::initLatency, 0},
                      {"initNeverAnswers", &S::initNeverAnswers},
                      {"cmpLatency", &S::cmpLatency, 0},
                      {"cmpFails", &S::cmpFails},
                      {"bannerHeight", &S::bannerHeight, 0, 1000},
                      {"countryCode", &S::countryCode},
                  });
    // Read by hand because ReadFields has no enum target. The match is case-sensitive, so "gdpr"
    // is an error.
    if (const Json* g = Member(m, "geography")) {
        const std::string text = g->is_string() ? g->get<std::string>() : "";
        if (text == "Gdpr")
            s.geography = ConsentFlowUserGeography::Gdpr;
        else if (text == "Other")
            s.geography = ConsentFlowUserGeography::Other;
        else if (text == "Unknown")
            s.geography = ConsentFlowUserGeography::Unknown;
        else
            throw ProfileError("geography must be \"Gdpr\", \"Other\" or \"Unknown\"");
    }
    ReadFormat(m, "interstitial", s.interstitial);
    ReadFormat(m, "rewarded", s.rewarded);
    ReadFormat(m, "banner", s.banner);
    ReadFormat(m, "appOpen", s.appOpen);
    // Reached when the whole section is valid. Configure also seeds the random generator again, so
    // the sequence of rolls restarts even if the profile names no seed.
    MediationSim::Configure(s);
}

void ApplyAdmob(const Json& a) {
    using S = Admob::AdmobSimSettings;
    S s = Admob::AdmobSim::settings();
    ReadFields<S>(a, s,
                  {
                      {"seed", &S::seed, 0, 4294967295.0},
                      {"initLatency", &S::initLatency, 0},
                      {"initNeverAnswers", &S::initNeverAnswers},
                  });
    // Has to be read before the units, which start from these values.
    if (const Json* d = Member(a, "defaults")) ReadUnit(*d, s.defaults);
    if (const Json* units = Record(a, "units")) {
        for (auto it = units->begin(); it != units->end(); ++it) {
            // Each listed unit starts from the defaults and not from an earlier profile of the
            // same unit. With a default fill of 0.5, a unit that sets just noAnswer also gets a
            // fill of 0.5. Units the section does not list stay as they are.
            Admob::AdmobUnitProfile p = s.defaults;
            ReadUnit(it.value(), p);
            s.units[it.key()] = p;
        }
    }
    Admob::AdmobSim::Configure(s);
}

void ApplyConsent(const Json& c) {
    // Edits a copy of the device's profile and sets it back at the end, so a bad answer changes
    // nothing and the other members of the profile survive.
    Android::Profile p = Android::Device::profile();
    if (const Json* v = Member(c, "isGdpr")) p.isGdpr = ReadAnswer(*v, "isGdpr");
    if (const Json* v = Member(c, "canShowAds")) p.canShowAds = ReadAnswer(*v, "canShowAds");
    ReadFields<Android::Profile>(c, p, {{"pluginPresent", &Android::Profile::consentPluginPresent}});
    Android::Device::SetProfile(p);
}

// A network that drops every `every` seconds for `length` seconds, until `until`.
struct Drops {
    // Zero for `every` or `length` means no drops; without dropUntil they are planned over the
    // first 7200 seconds.
    double every = 0, length = 0, until = 7200;
};

// Merges the listed changes with the planned drops into one timeline. For example, dropEvery 60,
// dropFor 10 and dropUntil 150 go offline at 60 and 120 and come back at 70 and 130; the next
// start, 180, is past the end.
void ApplyNetwork(const Json& n) {
    std::vector<std::pair<float, NetworkReachability>> timeline;
    if (const Json* t = Member(n, "timeline")) {
        if (!t->is_array()) throw ProfileError("timeline must be an array of [seconds, state]");
        if (static_cast<double>(t->size()) > kMaxNetworkChanges)
            throw ProfileError("timeline has more than " + Number(kMaxNetworkChanges) + " entries");
        for (const Json& e : *t) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_number())
                throw ProfileError("timeline entries are [seconds, state]");
            const double at = e[0].get<double>();
            if (!(at >= 0 && at <= kMaxSeconds))
                throw ProfileError("timeline seconds must lie between 0 and " + Number(kMaxSeconds));
            timeline.emplace_back(static_cast<float>(at), ReadReachability(e[1]));
        }
    }
    Drops d;
    ReadFields<Drops>(n, d,
                      {
                          {"dropEvery", &Drops::every, 0},
                          {"dropFor", &Drops::length, 0},
                          {"dropUntil", &Drops::until, 0},
                      });
    if (d.every > 0 && d.length > 0) {
        // A drop must end before the next begins, or its return to the local network would fall on
        // or after the start of the following drop and cut that one short.
        if (d.length >= d.every) throw ProfileError("dropFor must be shorter than dropEvery");
        // Bounds the loop before it runs, at two entries a drop. One drop a second for a day would
        // be 2 * 86400 = 172800 changes and is refused; over the default 7200 seconds it is 14400
        // and passes.
        const double drops = std::floor(d.until / d.every);
        if (2 * drops > kMaxNetworkChanges)
            throw ProfileError("dropEvery " + Number(d.every) + " until " + Number(d.until) + " plans more than " +
                               Number(kMaxNetworkChanges) + " changes of the network");
        // Counted, not summed: every drop starts at a whole multiple of `every`.
        for (double i = 1; i * d.every < d.until; ++i) {
            const double at = i * d.every;
            timeline.emplace_back(static_cast<float>(at), NetworkReachability::NotReachable);
            timeline.emplace_back(static_cast<float>(at + d.length), NetworkReachability::ReachableViaLocalAreaNetwork);
        }
        // The drops were appended after the listed entries, so the two have to be merged by time.
        // A stable sort keeps a listed entry ahead of a planned one at the same second.
        std::stable_sort(timeline.begin(), timeline.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // A section that plans nothing leaves the present timeline in place instead of replacing it
    // with an empty one.
    if (!timeline.empty()) Application::SetReachabilityTimeline(std::move(timeline));
}

// Writes straight into the shared account, unlike the other sections: if a later member has the
// wrong type, the ones before it in the table are already set.
void ApplyAccount(const Json& a) {
    using A = MediationAccount;
    ReadFields<A>(a, A::Current(),
                  {
                      {"maxSdkKey", &A::sdkKey},
                      {"maxBannerUnit", &A::bannerUnit},
                      {"maxInterstitialUnit", &A::interstitialUnit},
                      {"maxRewardedUnit", &A::rewardedUnit},
                      {"maxAppOpenUnit", &A::appOpenUnit},
                  });
}

}  // namespace

// The order here decides what survives a fault. If "admob" is bad, account and mediation are
// already applied, admob itself is unchanged because it works on a copy, and consent and network
// are not reached. Absent sections are skipped.
bool ApplyDeviceProfile(const Json& profile, std::string& error) {
    if (!profile.is_object()) {
        error = "a device profile is a JSON object";
        return false;
    }
    try {
        if (const Json* a = Record(profile, "account")) ApplyAccount(*a);
        if (const Json* m = Record(profile, "mediation")) ApplyMediation(*m);
        if (const Json* a = Record(profile, "admob")) ApplyAdmob(*a);
        if (const Json* c = Record(profile, "consent")) ApplyConsent(*c);
        if (const Json* n = Record(profile, "network")) ApplyNetwork(*n);
    } catch (const ProfileError& e) {
        error = e.what();
        return false;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Reading and parsing both finish before anything is applied, so an unreadable or malformed file
// changes no setting. Parse errors get the path in front; errors about members come without it.
bool ApplyDeviceProfileFile(const std::string& path, std::string& error) {
    std::string text;
    if (!Files::ReadCapped(path, Files::kMaxOptionFile, text, error)) return false;
    std::string parseError;
    auto json = JsonUtil::Parse(text, &parseError);
    if (!json) {
        error = path + ": " + parseError;
        return false;
    }
    return ApplyDeviceProfile(*json, error);
}

}  // namespace Engine::Sdk
