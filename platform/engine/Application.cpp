/*
 * Holds application-wide state in file-level variables behind static accessors, so every caller
 * sees one shared set of values. Setters only store; getters read the stored value back, except
 * reachability, which is worked out from the clock on each call. Links pass a character filter,
 * are recorded and logged, and only then go to the backend, if there is one. Reset puts most of
 * this state back to its starting values between runs.
 */
#include "platform/engine/Application.h"

#include <cctype>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

Action<const std::string&, const std::string&, LogType> Application::logMessageReceived;
Action<> Application::quitting;
Action<bool> Application::focusChanged;

namespace {
bool g_Dev = false;
RuntimePlatform g_Platform = RuntimePlatform::Android;
std::string g_DataPath;
NetworkReachability g_Reach = NetworkReachability::ReachableViaLocalAreaNetwork;
std::vector<std::pair<float, NetworkReachability>> g_Timeline;
int g_TargetFps = -1;
bool g_Focused = true;
bool g_Quit = false;
std::vector<std::string> g_Urls;
}  // namespace

bool Application::isDevelopmentBuild() { return g_Dev; }
bool Application::isEditor() { return false; }
RuntimePlatform Application::platform() { return g_Platform; }
std::string Application::persistentDataPath() { return g_DataPath; }
std::string Application::version() { return "1.0.0"; }
std::string Application::identifier() { return "com.linecolor.game"; }

NetworkReachability Application::internetReachability() {
    // The base value answers until the first timeline entry is due. Later entries in the list
    // override earlier ones, so times must ascend: with entries at 5 and 10 seconds, a call at 7
    // returns the first entry's value.
    NetworkReachability r = g_Reach;
    const float now = Time::realtimeSinceStartup();
    for (const auto& [at, value] : g_Timeline)
        if (now >= at) r = value;
    return r;
}

int Application::targetFrameRate() { return g_TargetFps; }
void Application::SetTargetFrameRate(int fps) { g_TargetFps = fps; }
bool Application::isFocused() { return g_Focused; }
bool Application::isPlaying() { return true; }

// Only raises the flag; the quitting handlers are not invoked here.
void Application::Quit() { g_Quit = true; }
bool Application::quitRequested() { return g_Quit; }

bool Application::IsWebLink(const std::string& url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) rest = std::string_view(url).substr(scheme.size());
    }
    if (rest.empty()) return false;
    // A host first (a name or an address), then letters, digits and the link characters a page
    // address needs: no blank, control, quote, backslash, dollar, parenthesis or semicolon
    // reaches the program that opens it.
    const auto first = static_cast<unsigned char>(rest.front());
    // The opening bracket admits a literal IPv6 host such as [::1]. Bytes from 0x80 up are refused
    // before isalnum, whose answer for them depends on the locale.
    if (first >= 0x80 || (!std::isalnum(first) && first != '[')) return false;
    constexpr std::string_view allowed = "-._~:/?#[]@&+,=%";
    for (char c : rest) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) continue;
        if (allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

void Application::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Debug::LogWarning("Application.OpenURL: not opened, only http and https links are: " + url);
        return;
    }
    // Recorded before the backend is tried, so openedUrls also lists links that failed to open,
    // but not refused ones.
    g_Urls.push_back(url);
    Debug::Log("Application.OpenURL: " + url);
    // A desktop opens it in its browser; without one (headless) the line above is all.
    if (Backend* b = Runtime::backend(); b && !b->OpenURL(url) && !b->headless())
        Debug::LogWarning("Application.OpenURL: the desktop could not open " + url);
}
const std::vector<std::string>& Application::openedUrls() { return g_Urls; }

void Application::SetDevelopmentBuild(bool on) { g_Dev = on; }
void Application::SetPlatform(RuntimePlatform p) { g_Platform = p; }
void Application::SetPersistentDataPath(const std::string& path) { g_DataPath = path; }
void Application::SetReachability(NetworkReachability r) {
    g_Reach = r;
    // Without this, an entry already due would keep overriding the new value.
    g_Timeline.clear();
}
void Application::SetReachabilityTimeline(std::vector<std::pair<float, NetworkReachability>> timeline) {
    g_Timeline = std::move(timeline);
}
// Stores the flag without invoking focusChanged.
void Application::SetFocusedInternal(bool f) { g_Focused = f; }

// The data path and the logMessageReceived handlers survive a reset; quitting and focusChanged
// lose their subscribers.
void Application::Reset() {
    g_Dev = false;
    g_Platform = RuntimePlatform::Android;
    g_Reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    g_Timeline.clear();
    g_TargetFps = -1;
    g_Focused = true;
    g_Quit = false;
    g_Urls.clear();
    quitting.Clear();
    focusChanged.Clear();
}

}  // namespace Engine
