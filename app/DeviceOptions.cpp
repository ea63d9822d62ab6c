/*
 * Turns command-line text into settings for a simulated device. Callers register options with
 * their callbacks, and one pass over the arguments then matches names and runs those callbacks in
 * order. Strict number parsers back the screen-size parser, whose result yields the density, top
 * inset and window size. A separate function applies a built-in JSON profile and then completes
 * the shared mediation account.
 */
#include "app/DeviceOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/json.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk/DeviceProfile.h"

namespace App {

void OptionParser::Flag(const std::string& name, const std::string& help, std::function<void()> apply) {
    m_Options.push_back({name, "", help, false, std::move(apply), nullptr});
}

void OptionParser::Value(const std::string& name, const std::string& metavar, const std::string& help,
                         std::function<bool(const std::string&)> apply) {
    m_Options.push_back({name, metavar, help, true, nullptr, std::move(apply)});
}

// Callbacks run as their arguments are read, so when a later argument fails, the options before it
// have already taken effect.
bool OptionParser::Parse(int argc, char** argv, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=' and only for arguments starting with "--": "--a=b=c" becomes the
        // name "--a" with the value "b=c".
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        // The scan doesn't stop at a match, so of two options registered under one name the later
        // one wins.
        const Option* opt = nullptr;
        for (const auto& o : m_Options)
            if (o.name == arg) opt = &o;
        if (!opt) {
            error = "unknown option " + arg;
            return false;
        }
        if (!opt->hasValue) {
            opt->flag();
            continue;
        }
        std::string value;
        if (hasInline)
            value = inlineValue;
        else if (i + 1 < argc)
            value = argv[++i];
        else {
            error = arg + " needs a value (" + opt->metavar + ")";
            return false;
        }
        if (!opt->value(value)) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    return true;
}

std::string OptionParser::Help(const std::string& program) const {
    std::ostringstream os;
    os << "Usage: " << program << " [options]\n\nOptions of the simulated device:\n";
    for (const auto& o : m_Options) {
        std::string left = "  " + o.name + (o.hasValue ? " " + o.metavar : "");
        os << left;
        // Help text starts at column 30; a left part of 30 characters or more pushes it to the
        // next line, so the column stays aligned.
        if (left.size() < 30)
            os << std::string(30 - left.size(), ' ');
        else
            os << "\n" << std::string(30, ' ');
        os << o.help << "\n";
    }
    return os.str();
}

// The whole text must be consumed: "12px", an empty string, a leading space or '+', and
// out-of-range numbers all fail.
bool ParseInt(const std::string& t, int& out) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Writes out even on failure. The finite check rejects "inf", "nan" and overflow such as "1e40".
bool ParseFloat(const std::string& t, float& out) {
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    return !t.empty() && end == t.c_str() + t.size() && std::isfinite(out);
}

// Leaves out untouched unless both sides pass. "1080x2400x1" fails because the text after the
// first x isn't a whole integer.
bool DeviceScreen::Parse(const std::string& t, DeviceScreen& out) {
    const auto x = t.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt(t.substr(0, x), w) || !ParseInt(t.substr(x + 1), h)) return false;
    if (w < MinSide || h < MinSide || w > MaxSide || h > MaxSide || w > h) return false;
    out.width = w;
    out.height = h;
    return true;
}

float DeviceScreen::Dpi() const {
    const float byWidth = static_cast<float>(width) / ReferenceWidth;
    const float byHeight = static_cast<float>(height) / ReferenceHeight;
    return ReferenceDpi * std::min(byWidth, byHeight);
}

float DeviceScreen::SafeTopInset() const {
    // Taller than 16:9, in integers so that 9:16 screens are never counted.
    if (static_cast<int64_t>(height) * 9 <= static_cast<int64_t>(width) * 16) return 0.0f;
    // Converts dp to pixels at 160 dpi per unit: 1080x2400 has 440 dpi, giving 48 * 440 / 160 =
    // 132 pixels.
    return std::round(CutoutInsetDp * Dpi() / 160.0f);
}

void DeviceScreen::WindowSize(int maxHeight, int& ww, int& wh) const {
    wh = maxHeight > 0 ? std::min(WindowHeight, maxHeight) : WindowHeight;
    // Width follows from the chosen height: 1080x1920 at 960 tall gives 540. Height must not be
    // zero.
    ww = static_cast<int>(std::lround(static_cast<double>(wh) * width / height));
}

namespace {
constexpr const char* TestDevice = R"({
  "mediation": {
    "initLatency": 0.6,
    "geography": "Other",
    "interstitial": {"fill": 1, "loadLatency": 1.0, "showSeconds": 3, "revenue": 0.012},
    "rewarded": {"fill": 1, "loadLatency": 1.0, "showSeconds": 5, "revenue": 0.03, "rewardEarned": true},
    "banner": {"fill": 1, "loadLatency": 1.0, "reloadSeconds": 30, "revenue": 0.0004},
    "appOpen": {"fill": 1, "loadLatency": 1.0, "showSeconds": 3, "revenue": 0.008}
  },
  "admob": {"defaults": {"fill": 1, "loadLatency": 1.0, "showSeconds": 3}},
  "consent": {"isGdpr": false, "canShowAds": true, "pluginPresent": true}
})";
}  // namespace

bool ApplyTestDeviceProfile(std::string& error) {
    auto profile = Engine::JsonUtil::Parse(TestDevice, &error);
    // A failed profile returns before the account is touched.
    if (!profile || !Engine::Sdk::ApplyDeviceProfile(*profile, error)) return false;
    Engine::Sdk::MediationAccount& account = Engine::Sdk::MediationAccount::Current();
    account.FillFromEnvironment();
    // Fills only empty members, so it must run after the environment has been read.
    auto fill = [](std::string& member, const char* test) {
        if (member.empty()) member = test;
    };
    fill(account.sdkKey, "TestAccountSdkKeyOfTheSimulatedTestDevicexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    fill(account.bannerUnit, "7e57000000000b01");
    fill(account.interstitialUnit, "7e57000000000a01");
    fill(account.rewardedUnit, "7e57000000000c01");
    fill(account.appOpenUnit, "7e57000000000d01");
    return true;
}

}  // namespace App
