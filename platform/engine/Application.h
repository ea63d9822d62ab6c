#pragma once
// Application facts and notifications: development build, platform identity, data folder,
// reachability, pause and focus, quit, URLs, frame rate.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Log.h"

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16
};
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    static bool isDevelopmentBuild();
    static bool isEditor();
    static RuntimePlatform platform();
    static std::string persistentDataPath();
    static std::string version();
    static std::string identifier();
    static NetworkReachability internetReachability();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isFocused();
    static bool isPlaying();

    static void Quit();
    static bool quitRequested();
    // Opens a web link with the device's browser (the desktop's, in a window; headless it is
    // only logged). Anything but an http or https link is refused with a warning.
    static void OpenURL(const std::string& url);
    // An http or https link with a host, made only of the characters a link may hold.
    static bool IsWebLink(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    // text, stack trace, level
    static Action<const std::string&, const std::string&, LogType> logMessageReceived;
    static Action<> quitting;
    static Action<bool> focusChanged;

    // Device set-up (the runner and tests).
    static void SetDevelopmentBuild(bool on);
    static void SetPlatform(RuntimePlatform p);
    static void SetPersistentDataPath(const std::string& path);
    static void SetReachability(NetworkReachability r);
    // Reachability that changes over game-independent real time: (seconds since start, value).
    static void SetReachabilityTimeline(std::vector<std::pair<float, NetworkReachability>> timeline);
    static void SetFocusedInternal(bool focused);
    static void Reset();
};

}  // namespace Engine
