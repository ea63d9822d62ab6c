// The desktop runner: sets up the simulated device from the command line, registers the
// scenes and resources, and runs the frame loop in a window or headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DeviceOptions.h"
#include "app/GameScenes.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/demo/LineDemo.h"
#include "app/demo/RenderDemo.h"
#include "framework/core/diagnostics/ShowFPS.h"
#include "framework/core/utils/DebugSwitchExampleController.h"
#include "framework/screens/demo/DemoControllers.h"
#include "gameplay/lines/Const.h"
#include "platform/android/Device.h"
#include "platform/attribution_sdk.h"
#include "platform/backend/TerminationSignals.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/engine/Files.h"
#include "platform/firebase_sdk.h"
#include "platform/mediation_sdk.h"
#include "platform/render/RenderKit.h"
#include "platform/sdk/DeviceProfile.h"
#include "platform/ui/UiKit.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/User.h"
#include "services/UserTitle.h"

namespace {
struct Device {
    bool headless = false;
    bool window = false;
    bool uncapped = false;
    int frames = 0;
    float seconds = 0;
    std::string scene;  // empty: the game
    int level = 0;      // 0: the stored level
    int autoplay = -1;  // -1: on when headless, off in a window
    std::string screenshotDir;
    int screenshotEvery = 60;
    std::string remoteConfigFile;
    bool figures = false;
    std::string deviceProfile;
    bool firebaseUnavailable = false;
    Engine::Android::Profile android;
    // The consent answers given on the command line: they win over the device profile's.
    std::optional<Engine::Android::Answer> consentGdpr, consentCanShowAds;
    App::DeviceScreen screen;
    Engine::RuntimeOptions runtime;
};

// "true", "false" or "throw" for a bridge answer.
bool ParseAnswer(const std::string& v, Engine::Android::Answer& out) {
    // Any other text returns false and leaves out as it was, so the option parser can reject the
    // argument.
    if (v == "true" || v == "false") {
        out = Engine::Android::Answer::Of(v == "true");
        return true;
    }
    if (v == "throw") {
        out = Engine::Android::Answer::Throws("simulated failure");
        return true;
    }
    return false;
}

// What a person types to run the game (it builds, then runs this program with the same options).
constexpr const char* kCommand = "scripts/play";

// The play figures of a won stage, as the gameplay screen logs them at the win ("first_win_rate :
// ..." and one "name : value" line per figure), printed indented under the win's line.
void PrintFigures(const std::string& figures) {
    for (size_t start = 0; start < figures.size();) {
        size_t end = figures.find('\n', start);
        if (end == std::string::npos) end = figures.size();
        std::printf("  %s\n", figures.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// Credentials come from the environment so they stay out of shell history and process lists.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// The options of the run itself: window or headless, length, screenshots, data folder, seed.
void AddRunOptions(App::OptionParser& options, Device& device, bool& help) {
    options.Flag("--help", "list the options and exit", [&] { help = true; });
    options.Flag("--headless", "run without a window (the default when no display is available)",
                 [&] { device.headless = true; });
    options.Flag("--window", "open a window (the default when a display is available)", [&] { device.window = true; });
    options.Flag("--uncapped", "in a window: no frame cap, and the frame rate and CPU per frame printed at the end",
                 [&] { device.uncapped = true; });
    options.Value("--screenshot", "DIR", "save a PNG of the frame into DIR every --every frames",
                  [&](const std::string& v) {
                      device.screenshotDir = v;
                      return !v.empty();
                  });
    options.Value("--every", "N", "frames between screenshots (60)", [&](const std::string& v) {
        return App::ParseInt(v, device.screenshotEvery) && device.screenshotEvery > 0;
    });
    options.Value("--frames", "N", "stop after N frames",
                  [&](const std::string& v) { return App::ParseInt(v, device.frames) && device.frames >= 0; });
    options.Value("--seconds", "S", "stop after S seconds of frames (0 to 1000000)", [&](const std::string& v) {
        return App::ParseFloat(v, device.seconds) && device.seconds >= 0 && device.seconds <= 1e6f;
    });
    options.Value("--data-dir", "DIR", "the device's persistent data folder (preferences, event logs)",
                  [&](const std::string& v) {
                      device.runtime.dataDir = v;
                      return !v.empty();
                  });
    options.Flag("--dev-build", "run as a development build", [&] { device.runtime.developmentBuild = true; });
    options.Value("--seed", "N", "random seed of the run", [&](const std::string& v) {
        int s = 0;
        if (!App::ParseInt(v, s)) return false;
        device.runtime.seed = static_cast<uint32_t>(s);
        return true;
    });
}

// What is played: a scene or the game, its level, and the built-in player.
void AddPlayOptions(App::OptionParser& options, Device& device) {
    options.Value("--scene", "NAME",
                  "load this scene instead of the game: the screen demo DMain (then DTop, DPopup, DSelect, DGame, "
                  "DLoading), Template, DebugSwitchExample, RenderDemo, LineDemo",
                  [&](const std::string& v) {
                      device.scene = v;
                      return !v.empty();
                  });
    options.Value("--level", "N", "start the game at level N (1 to 45)", [&](const std::string& v) {
        return App::ParseInt(v, device.level) && device.level >= 1 && device.level <= Const::MaxStageId;
    });
    options.Flag("--autoplay",
                 "the built-in player traces every line and colours every segment (default when headless)",
                 [&] { device.autoplay = 1; });
    options.Flag("--figures", "with the built-in player: print each won stage's play figures under its line",
                 [&] { device.figures = true; });
    options.Flag("--no-autoplay", "no built-in player, even headless", [&] { device.autoplay = 0; });
}

// The simulated device: its services, consent answers, Android level and screen.
void AddDeviceOptions(App::OptionParser& options, Device& device) {
    options.Value("--remote-config", "FILE", "JSON object whose members the simulated remote configuration serves",
                  [&](const std::string& v) {
                      device.remoteConfigFile = v;
                      return !v.empty();
                  });
    options.Value("--device-profile", "FILE",
                  "JSON device profile: advert fill, latency, revenue and faults, network timeline, consent answers, "
                  "mediation account (samples: docs/device-profile.json, a faulty device; "
                  "docs/device-profile-no-fill.json, no advert fills). Without it: a test device whose test "
                  "adverts fill",
                  [&](const std::string& v) {
                      device.deviceProfile = v;
                      return !v.empty();
                  });
    options.Flag("--firebase-unavailable", "the simulated services' dependency check fails",
                 [&] { device.firebaseUnavailable = true; });
    options.Value("--android-sdk", "N", "the device's Android API level (1 to 99, 33)", [&](const std::string& v) {
        return App::ParseInt(v, device.android.sdkInt) && device.android.sdkInt >= 1 && device.android.sdkInt <= 99;
    });
    options.Value("--consent-gdpr", "true|false|throw", "what the consent plugin answers to isGDPR",
                  [&](const std::string& v) { return ParseAnswer(v, device.consentGdpr.emplace()); });
    options.Value("--consent-can-show-ads", "true|false|throw", "what the consent plugin answers to canShowAds",
                  [&](const std::string& v) { return ParseAnswer(v, device.consentCanShowAds.emplace()); });
    options.Flag("--no-consent-plugin", "the consent plugin is not installed",
                 [&] { device.android.consentPluginPresent = false; });
    options.Value("--screen", "WxH",
                  "the device's screen in pixels, portrait or square, 240 to 8192 a side (1080x1920); taller than "
                  "16:9 it has a camera cutout: the top 48 dp are outside the safe area",
                  [&](const std::string& v) { return App::DeviceScreen::Parse(v, device.screen); });
    options.Value("--cutout-mode", "N", "the window's display cutout mode before the game sets it (0 to 3)",
                  [&](const std::string& v) {
                      return App::ParseInt(v, device.android.cutoutMode) && device.android.cutoutMode >= 0 &&
                             device.android.cutoutMode <= 3;
                  });
}

// Reads the command line into `device`; the exit code when the run ends here (help, a bad option).
std::optional<int> ReadOptions(int argc, char** argv, Device& device) {
    bool help = false;
    App::OptionParser options;
    AddRunOptions(options, device, help);
    AddPlayOptions(options, device);
    AddDeviceOptions(options, device);
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), options.Help(kCommand).c_str());
        return 2;
    }
    if (help) {
        std::printf("%s", options.Help(kCommand).c_str());
        return 0;
    }
    if (device.runtime.dataDir.empty()) device.runtime.dataDir = "out/data";
    return std::nullopt;
}

// The runtime's screen: size, density and the safe area below a camera cutout. The window's
// renderer is made for the screen's size before the engine starts.
void ConfigureScreen(Device& device) {
    device.runtime.screenWidth = device.screen.width;
    device.runtime.screenHeight = device.screen.height;
    device.runtime.dpi = device.screen.Dpi();
    if (const float top = device.screen.SafeTopInset(); top > 0)
        device.runtime.safeArea =
            Engine::Rect(0, 0, static_cast<float>(device.screen.width), static_cast<float>(device.screen.height) - top);
    Engine::Screen::Configure(device.runtime.screenWidth, device.runtime.screenHeight, device.runtime.dpi);
}

// The demo scenes and the resources every scene may load.
void RegisterScenes(const Device& device) {
    App::RegisterRenderDemo();
    Zarn::Demo::RegisterDemoScenes();
    Korvalen::Utils::Example::RegisterDebugSwitchExampleScene();
    App::RegisterLineDemo();
    AudioManager::RegisterResource();
    FirebaseManager::RegisterPrefab();
    Engine::Android::Device::SetProfile(device.android);
    Engine::UiKit::Install();
}

// A window when a display is there (or one is asked for), else headless; with the built-in
// player in a window, its input joins the window's. Starts the engine on that backend and
// answers whether the built-in player plays.
bool StartRuntime(Device& device, Engine::SdlBackend*& window) {
    std::unique_ptr<Engine::Backend> backend;
    if (!device.headless && (device.window || Engine::SdlBackend::DisplayAvailable())) {
        Engine::SdlBackend::Options windowOptions;
        device.screen.WindowSize(Engine::SdlBackend::UsableDisplayHeight(), windowOptions.windowWidth,
                                 windowOptions.windowHeight);
        windowOptions.uncapped = device.uncapped;
        auto sdl = Engine::SdlBackend::Create(windowOptions);
        window = sdl.get();
        backend = std::move(sdl);
    }
    device.runtime.headless = backend == nullptr;
    if (!backend) backend = std::make_unique<Engine::HeadlessBackend>(Engine::SdlHeadlessDevicesWithScreenshots());
    const bool autoplay = device.autoplay < 0 ? device.runtime.headless : device.autoplay == 1;
    if (autoplay && !device.runtime.headless) backend = App::AutoPlayer::WrapBackend(std::move(backend));
    Engine::Runtime::Init(device.runtime, std::move(backend));
    Engine::CatchTerminationSignals();
    return autoplay;
}

// The simulated services: set after Init (which resets them), before the first scene. False
// when a file the options name cannot be used.
bool ConfigureServices(const Device& device) {
    if (!device.remoteConfigFile.empty() && !Engine::Sdk::FirebaseSim::LoadRemoteValuesFile(device.remoteConfigFile))
        return false;
    std::string profileError;
    const bool applied = device.deviceProfile.empty()
                             ? App::ApplyTestDeviceProfile(profileError)
                             : Engine::Sdk::ApplyDeviceProfileFile(device.deviceProfile, profileError);
    if (!applied) {
        std::fprintf(stderr, "device profile: %s\n", profileError.c_str());
        return false;
    }
    if (device.consentGdpr || device.consentCanShowAds) {
        Engine::Android::Profile android = Engine::Android::Device::profile();
        if (device.consentGdpr) android.isGdpr = *device.consentGdpr;
        if (device.consentCanShowAds) android.canShowAds = *device.consentCanShowAds;
        Engine::Android::Device::SetProfile(android);
    }
    Engine::Sdk::MediationAccount::Current().FillFromEnvironment();
    if (device.firebaseUnavailable)
        Engine::Sdk::FirebaseSim::settings().dependencyStatus = Engine::Sdk::DependencyStatus::UnavailableDisabled;
    Engine::Sdk::AttributionSim::settings().devKey = EnvOr("LINECOLOR_ATTRIBUTION_DEV_KEY", "");
    Engine::Sdk::AttributionSim::settings().appId = EnvOr("LINECOLOR_ATTRIBUTION_APP_ID", "");
    return true;
}

// A screenshot into the folder every so many frames, and the FPS overlay (drawn in development
// builds) with the first scene.
void AddFrameOutputs(const Device& device) {
    if (!device.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(device.screenshotDir, ec);
        Engine::Runtime::AddFrameHook(
            Engine::FramePhase::FrameStart, [dir = device.screenshotDir, every = device.screenshotEvery] {
                int f = Engine::Time::frameCount();
                if (f % every != 0) return;
                char name[32];
                std::snprintf(name, sizeof name, "frame_%06d.png", f);
                Engine::RenderKit::RequestScreenshot((std::filesystem::path(dir) / name).string());
            });
    }
    auto fpsShown = std::make_shared<bool>(false);
    Engine::SceneManager::sceneLoaded += [fpsShown](Engine::Scene, Engine::LoadSceneMode) {
        if (*fpsShown) return;
        *fpsShown = true;
        ShowFPS::DisplayFPS();
    };
}

// Launches the game, or loads the scene the options name; false when it cannot start.
bool LoadFirstScene(const Device& device, bool autoplay) {
    if (!device.scene.empty()) {
        if (!Engine::SceneManager::IsRegistered(device.scene)) {
            std::fprintf(stderr, "no scene named %s\n", device.scene.c_str());
            return false;
        }
        Engine::SceneManager::LoadScene(device.scene);
        return true;
    }
    // The title ladder is read before the first frame: a damaged one stops the run at once
    // (its file is named in the log) instead of failing at the first win.
    try {
        (void)UserTitle::Instance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Engine::Runtime::Shutdown();
        return false;
    }
    App::GameOptions game;
    game.autoplay = autoplay;
    App::RegisterGame(game);
    game.level = device.level;  // 0: the saved stage
    App::Launch(game);
    return true;
}

// Prints each stage the built-in player wins, and with `untilLast` quits after stage 45. The
// stage saved after the last one (46) is not played: the launch starts stage 45 again. Returns
// the count of wins so far.
std::shared_ptr<int> ReportWins(const Device& device, bool untilLast) {
    auto wins = std::make_shared<int>(0);
    auto lastStage = std::make_shared<int>(User::StageId());
    // The figures line the last win logged, when they are asked for.
    auto figures = std::make_shared<std::string>();
    if (device.figures)
        Engine::Application::logMessageReceived.Add(
            [figures](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Log && text.rfind("first_win_rate : ", 0) == 0) *figures = text;
            });
    Engine::Runtime::AddFrameHook(Engine::FramePhase::FrameEnd, [lastStage, untilLast, wins, figures] {
        const int stage = User::StageId();
        if (stage == *lastStage) return;
        const bool won = stage - 1 == *lastStage || (*lastStage == 45 && stage == 1);
        if (!won || *lastStage > 45) {  // a stage was started, not won
            *lastStage = stage;
            return;
        }
        ++*wins;
        std::printf("stage %d won at %.1f s of game time\n", *lastStage, Engine::Time::time());
        if (!figures->empty()) PrintFigures(*figures);
        figures->clear();
        std::fflush(stdout);
        if (untilLast && *lastStage == 45) Engine::Application::Quit();
        *lastStage = stage;
    });
    return wins;
}

// Runs the frames the options ask for (a headless built-in play without a limit: until stage
// 45 is won), prints the run's report and shuts the engine down.
void RunFrames(const Device& device, bool autoplay, Engine::SdlBackend* window) {
    int frames = device.frames;
    // Any time above 0 is at least one frame (0 frames would mean no limit).
    if (device.seconds > 0) frames = std::max(1, static_cast<int>(device.seconds * 60.0f + 0.5f));
    const bool playingGame = device.scene.empty();
    if (frames == 0 && device.runtime.headless && !playingGame) frames = 600;  // demos end by themselves
    auto wins = std::make_shared<int>(0);
    if (playingGame && autoplay) {
        const bool untilLast = frames == 0 && device.runtime.headless;
        wins = ReportWins(device, untilLast);
        if (untilLast) frames = 60 * 60 * 60;  // an hour of game time at most
        // A headless play prints its wins and the warnings (and the figures on request).
        if (device.runtime.headless) Engine::Debug::SetEchoInformation(false);
    }
    Engine::Runtime::Run(frames);
    if (window && device.uncapped) std::printf("uncapped: %s\n", window->FrameReport().c_str());
    if (playingGame && autoplay && device.runtime.headless)
        std::printf("%d stage%s won in %.1f s of game time\n", *wins, *wins == 1 ? "" : "s", Engine::Time::time());
    Engine::Runtime::Shutdown();
}
}  // namespace

int main(int argc, char** argv) {
    Device device;
    if (const std::optional<int> exit = ReadOptions(argc, argv, device)) return *exit;
    // One run per data folder: a second would write its store over the first one's.
    Engine::Files::FolderLock dataLock;
    if (std::string lockError; !dataLock.Acquire(device.runtime.dataDir, lockError)) {
        std::fprintf(stderr, "%s\n", lockError.c_str());
        return 3;
    }
    ConfigureScreen(device);
    RegisterScenes(device);
    Engine::SdlBackend* window = nullptr;
    const bool autoplay = StartRuntime(device, window);
    if (!ConfigureServices(device)) return 2;
    AddFrameOutputs(device);
    if (!LoadFirstScene(device, autoplay)) return 2;
    RunFrames(device, autoplay, window);
    return 0;
}
