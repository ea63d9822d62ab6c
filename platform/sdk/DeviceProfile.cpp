/*
 * Reads a JSON device profile and passes it on to the simulated SDKs, the Android device, the
 * network timeline and the mediation account. The file variant parses the text and hands it to
 * ApplyDeviceProfile, which runs one Apply function per section in a fixed order. Members that are
 * missing leave the current setting alone, so a profile need only name what it changes. A wrong
 * value raises ProfileError deep in the readers, which ends the run and comes back as false with
 * the error text.
 */
#include "platform/sdk/DeviceProfile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/admob_sdk.h"
#include "platform/android/Device.h"
#include "platform/engine/Application.h"
#include "platform/mediation_sdk.h"

namespace Engine::Sdk {

namespace {

// Its own type, so that ApplyDeviceProfile can catch profile faults without also catching other
// runtime errors.
struct ProfileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Null both for a missing name and for a value that is not an object. The pointer leads into the
// document, so it is valid only as long as that document. A member written as JSON null is found,
// and then fails the type checks of the readers.
const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Leaves out untouched when the member is missing, which is how defaults survive. Types are not
// converted across kinds: 1 for a bool or "5" for a number throws. The branches use if constexpr,
// so only the one that fits T is compiled.
template <class T>
void Read(const Json& object, const char* name, T& out) {
    const Json* m = Member(object, name);
    if (!m) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!m->is_boolean()) throw ProfileError(std::string(name) + " must be true or false");
        out = m->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!m->is_string()) throw ProfileError(std::string(name) + " must be a text");
        out = m->get<std::string>();
    } else {
        if (!m->is_number()) throw ProfileError(std::string(name) + " must be a number");
        out = m->get<T>();
    }
}

// The range check follows the assignment, so a bad value is already in out when this throws.
// Callers therefore pass a working copy that is dropped with the exception.
void ReadChance(const Json& object, const char* name, float& out) {
    Read(object, name, out);
    if (out < 0 || out > 1) throw ProfileError(std::string(name) + " must lie between 0 and 1");
}

// Takes the parent object and a format name, unlike ReadUnit, which gets the profile object
// itself. A missing format keeps the whole current profile.
void ReadFormat(const Json& object, const char* name, MediationFormatProfile& p) {
    const Json* f = Member(object, name);
    if (!f) return;
    if (!f->is_object()) throw ProfileError(std::string(name) + " must be an object");
    ReadChance(*f, "fill", p.fill);
    ReadChance(*f, "noAnswer", p.noAnswer);
    ReadChance(*f, "displayFailure", p.displayFailure);
    ReadChance(*f, "lateClose", p.lateClose);
    Read(*f, "loadLatency", p.loadLatency);
    Read(*f, "showSeconds", p.showSeconds);
    Read(*f, "lateCloseSeconds", p.lateCloseSeconds);
    Read(*f, "revenue", p.revenue);
    Read(*f, "revenuePrecision", p.revenuePrecision);
    Read(*f, "networkName", p.networkName);
    Read(*f, "rewardEarned", p.rewardEarned);
    Read(*f, "reloadSeconds", p.reloadSeconds);
}

void ReadUnit(const Json& f, Admob::AdmobUnitProfile& p) {
    if (!f.is_object()) throw ProfileError("an AdMob unit profile must be an object");
    ReadChance(f, "fill", p.fill);
    ReadChance(f, "noAnswer", p.noAnswer);
    ReadChance(f, "displayFailure", p.displayFailure);
    ReadChance(f, "lateClose", p.lateClose);
    Read(f, "loadLatency", p.loadLatency);
    Read(f, "showSeconds", p.showSeconds);
    Read(f, "lateCloseSeconds", p.lateCloseSeconds);
    Read(f, "valueMicros", p.valueMicros);
    Read(f, "loadedLifetime", p.loadedLifetime);
}

// The text "throw" stands for a call that fails with an exception, so a profile can test that path
// beside the two plain answers.
Android::Answer ReadAnswer(const Json& v, const char* name) {
    if (v.is_boolean()) return Android::Answer::Of(v.get<bool>());
    if (v.is_string() && v.get<std::string>() == "throw") return Android::Answer::Throws("simulated failure");
    throw ProfileError(std::string(name) + " must be true, false or \"throw\"");
}

NetworkReachability ReadReachability(const Json& v) {
    // A value that is not a text becomes an empty one, which matches no state and ends in the
    // error below.
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "offline") return NetworkReachability::NotReachable;
    if (s == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (s == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    throw ProfileError("a network state must be \"offline\", \"carrier\" or \"lan\"");
}

void ApplyMediation(const Json& m) {
    // Works on a copy that is handed over by Configure at the end, so a fault in this section
    // leaves the mediation settings as they were.
    MediationSimSettings s = MediationSim::settings();
    Read(m, "seed", s.seed);
    Read(m, "initLatency", s.initLatency);
    Read(m, "initNeverAnswers", s.initNeverAnswers);
    Read(m, "cmpLatency", s.cmpLatency);
    Read(m, "cmpFails", s.cmpFails);
    Read(m, "bannerHeight", s.bannerHeight);
    Read(m, "countryCode", s.countryCode);
    // Stays empty when the member is missing, which keeps the current geography; other unknown
    // names throw.
    std::string geography;
    Read(m, "geography", geography);
    if (geography == "Gdpr") s.geography = ConsentFlowUserGeography::Gdpr;
    else if (geography == "Other") s.geography = ConsentFlowUserGeography::Other;
    else if (geography == "Unknown") s.geography = ConsentFlowUserGeography::Unknown;
    else if (!geography.empty()) throw ProfileError("geography must be \"Gdpr\", \"Other\" or \"Unknown\"");
    ReadFormat(m, "interstitial", s.interstitial);
    ReadFormat(m, "rewarded", s.rewarded);
    ReadFormat(m, "banner", s.banner);
    ReadFormat(m, "appOpen", s.appOpen);
    MediationSim::Configure(s);
}

void ApplyAdmob(const Json& a) {
    Admob::AdmobSimSettings s = Admob::AdmobSim::settings();
    Read(a, "seed", s.seed);
    Read(a, "initLatency", s.initLatency);
    Read(a, "initNeverAnswers", s.initNeverAnswers);
    // Must come before the units, since each unit starts from these defaults.
    if (const Json* d = Member(a, "defaults")) ReadUnit(*d, s.defaults);
    if (const Json* units = Member(a, "units")) {
        if (!units->is_object()) throw ProfileError("units must be an object of unit profiles");
        for (auto it = units->begin(); it != units->end(); ++it) {
            // With a default fill of 0.5, a unit that gives only noAnswer 0.1 ends with fill 0.5
            // and noAnswer 0.1. The result replaces an earlier profile under the same unit key; it
            // does not build on it.
            Admob::AdmobUnitProfile p = s.defaults;
            ReadUnit(it.value(), p);
            s.units[it.key()] = p;
        }
    }
    Admob::AdmobSim::Configure(s);
}

void ApplyConsent(const Json& c) {
    // Changes a copy of the whole profile, so the device values that this section does not name
    // are written back unchanged.
    Android::Profile p = Android::Device::profile();
    if (const Json* v = Member(c, "isGdpr")) p.isGdpr = ReadAnswer(*v, "isGdpr");
    if (const Json* v = Member(c, "canShowAds")) p.canShowAds = ReadAnswer(*v, "canShowAds");
    Read(c, "pluginPresent", p.consentPluginPresent);
    Android::Device::SetProfile(p);
}

// Builds the reachability timeline from two sources: the explicit entries, and regular drops made
// from dropEvery, dropFor and dropUntil. Either can be used alone or both together.
void ApplyNetwork(const Json& n) {
    std::vector<std::pair<float, NetworkReachability>> timeline;
    if (const Json* t = Member(n, "timeline")) {
        if (!t->is_array()) throw ProfileError("timeline must be an array of [seconds, state]");
        for (const Json& e : *t) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_number()) throw ProfileError("timeline entries are [seconds, state]");
            timeline.emplace_back(e[0].get<float>(), ReadReachability(e[1]));
        }
    }
    float every = 0, length = 0, until = 7200;
    Read(n, "dropEvery", every);
    Read(n, "dropFor", length);
    Read(n, "dropUntil", until);
    if (every > 0 && length > 0) {
        // A drop as long as the interval would end no earlier than the next one begins, leaving no
        // time online between them.
        if (length >= every) throw ProfileError("dropFor must be shorter than dropEvery");
        // The first drop starts at dropEvery, not at zero. With dropEvery 600, dropFor 60 and the
        // preset limit of 7200, the network is offline from 600 to 660, then from 1200 to 1260,
        // and so on; the last drop starts at 6600. The limit applies to the start of a drop, so
        // its end may lie beyond it.
        for (float at = every; at < until; at += every) {
            timeline.emplace_back(at, NetworkReachability::NotReachable);
            timeline.emplace_back(at + length, NetworkReachability::ReachableViaLocalAreaNetwork);
        }
        // Merges the drops with the explicit entries by time. The sort is stable, so at equal
        // times an explicit entry stays ahead of a generated one.
        std::stable_sort(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // Without entries the timeline already set on Application stays in force.
    if (!timeline.empty()) Application::SetReachabilityTimeline(std::move(timeline));
}

void ApplyAccount(const Json& a) {
    // Unlike the other sections this writes straight into the current account, so members read
    // before a fault stay changed.
    MediationAccount& account = MediationAccount::Current();
    Read(a, "maxSdkKey", account.sdkKey);
    Read(a, "maxBannerUnit", account.bannerUnit);
    Read(a, "maxInterstitialUnit", account.interstitialUnit);
    Read(a, "maxRewardedUnit", account.rewardedUnit);
    Read(a, "maxAppOpenUnit", account.appOpenUnit);
}

}  // namespace

bool ApplyDeviceProfile(const Json& profile, std::string& error) {
    // Checked here because Member treats a non-object as having no members, and the call would
    // report success without applying anything.
    if (!profile.is_object()) {
        error = "a device profile is a JSON object";
        return false;
    }
    try {
        if (const Json* a = Member(profile, "account")) ApplyAccount(*a);
        if (const Json* m = Member(profile, "mediation")) ApplyMediation(*m);
        if (const Json* a = Member(profile, "admob")) ApplyAdmob(*a);
        if (const Json* c = Member(profile, "consent")) ApplyConsent(*c);
        if (const Json* n = Member(profile, "network")) ApplyNetwork(*n);
    } catch (const ProfileError& e) {
        // Sections before the faulty one have already been applied, and those after it are
        // skipped. Exceptions of other types pass through to the caller.
        error = e.what();
        return false;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool ApplyDeviceProfileFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    auto json = JsonUtil::Parse(text.str(), &parseError);
    if (!json) {
        // Parse errors name the file; faults found later in the profile carry only their own text.
        error = path + ": " + parseError;
        return false;
    }
    return ApplyDeviceProfile(*json, error);
}

}  // namespace Engine::Sdk
