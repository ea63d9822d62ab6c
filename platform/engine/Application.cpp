/*
 * Application's facts live in file-level variables that its setters write and its getters read
 * back, with no lock around them. Reachability is the one computed answer, worked out from a base
 * value and a timed list against the real-time clock. The event lists are only defined and cleared
 * here, so changing focus or asking to quit through these functions raises no event by itself.
 */
#include "platform/engine/Application.h"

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
    NetworkReachability r = g_Reach;
    const float now = Time::realtimeSinceStartup();
    // The last entry in list order whose time has come wins, so entries should be in ascending
    // time. With entries at 5 and 10 seconds, second 3 gives the base value and second 7 the first
    // entry.
    for (const auto& [at, value] : g_Timeline)
        if (now >= at) r = value;
    return r;
}

int Application::targetFrameRate() { return g_TargetFps; }
void Application::SetTargetFrameRate(int fps) { g_TargetFps = fps; }
bool Application::isFocused() { return g_Focused; }
bool Application::isPlaying() { return true; }

void Application::Quit() { g_Quit = true; }
bool Application::quitRequested() { return g_Quit; }
void Application::OpenURL(const std::string& url) {
    // The address is recorded and logged, and no browser is opened.
    g_Urls.push_back(url);
    Debug::Log("Application.OpenURL: " + url);
}
const std::vector<std::string>& Application::openedUrls() { return g_Urls; }

void Application::SetDevelopmentBuild(bool on) { g_Dev = on; }
void Application::SetPlatform(RuntimePlatform p) { g_Platform = p; }
void Application::SetPersistentDataPath(const std::string& path) { g_DataPath = path; }
void Application::SetReachability(NetworkReachability r) {
    g_Reach = r;
    // Old entries already due would otherwise override the new value.
    g_Timeline.clear();
}
void Application::SetReachabilityTimeline(std::vector<std::pair<float, NetworkReachability>> timeline) {
    g_Timeline = std::move(timeline);
}
void Application::SetFocusedInternal(bool f) { g_Focused = f; }

// The data path and the subscribers of logMessageReceived are kept across a reset.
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
