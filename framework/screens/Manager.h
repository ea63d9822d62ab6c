#pragma once
// The screen stack: every screen is a scene whose root carries a Controller. Load replaces
// every screen behind a full-screen fade, Add opens a popup on top with its show animation,
// Close hides and removes the top one. The host object draws the fade and the input shield,
// owns the cameras and delivers the back key. Initialised at its first use; main thread only.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace Zarn::View {

class Controller;
class ManagerObject;

class Manager {
public:
    using Callback = std::function<void()>;

    // The record of one requested screen, attached to its controller when the scene arrives.
    class Data {
    public:
        Data(std::any data, Callback onShown, Callback onHidden)
            : data(std::move(data)), onShown(std::move(onShown)), onHidden(std::move(onHidden)) {}

        std::any data;      // handed to the screen's OnActive
        Callback onShown;   // after the screen's OnShown (popups)
        Callback onHidden;  // after the screen's OnHidden, before its scene is unloaded
        Engine::Scene scene;
        // The scene the request was made for: arrivals are paired with requests by name.
        std::string sceneName;
        // A popup requested and not arrived yet: its show has begun, so the shield is up for it.
        bool awaitingArrival = false;
    };

    // Makes `sceneName` the new bottom screen after a fade-out.
    static void Load(const std::string& sceneName, std::any data = {});
    // Opens `sceneName` on top of the open screens.
    static void Add(const std::string& sceneName, std::any data = {}, Callback onShown = nullptr,
                    Callback onHidden = nullptr);
    // Closes the top screen.
    static void Close();
    // Closes `screen` wherever it is in the stack: a screen closing itself never closes another
    // one that has opened above it meanwhile. A screen already hiding only restarts its wait.
    static void Close(Controller* screen);
    // Shows or hides the loading overlay.
    static void LoadingAnimation(bool active);

    static const std::string& LoadingSceneName();
    // Stores the overlay's scene name and loads that scene additively (once per name).
    static void SetLoadingSceneName(const std::string& name);

    static Controller* TopController();
    // The host's shield image is up or the loading overlay is shown.
    static bool IsActiveShield();
    static int stackCount();
    static Controller* MainController();

    static Engine::Color ShieldColor();
    static void SetShieldColor(Engine::Color color);
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    static ManagerObject* Object();
    static void SetObject(ManagerObject* host);
    static Engine::Color DefaultShieldColor() { return {0.0f, 0.0f, 0.0f, 0.7f}; }

    // Reports from the screen animations and the host.
    static void OnShown(Controller* controller);
    static void OnHidden(Controller* controller);
    static void OnFadedOut();
    static void OnFadedIn();
    // The handler of the engine's scene-loaded notification.
    static void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);

    // True once the first use has set the manager up (no use of this sets it up).
    static bool IsInitialized();
    // Some screen is in its show or hide: a popup requested and not arrived yet, or a stacked
    // screen whose show or hide has been requested and has not ended.
    static bool IsAnyScreenInTransition();
    // Puts the host's input shield in step with IsAnyScreenInTransition: raised while a show or
    // hide runs, released once none does. The host calls it every frame, so a screen that went
    // away in the middle of its show or hide cannot hold the shield up.
    static void RefreshShield();

private:
    static void EnsureInitialized();
    static Controller* GetController(Engine::Scene scene);
    static void ActivatePreviousController(bool active);
    static void ActivatePreviousController(Controller* controller, bool active);
    // Removes `controller` from the stack and starts unloading its scene; answers whether it
    // was the top screen.
    static bool Unload(Controller* controller);
    static std::shared_ptr<Data> TakeRecordFor(const std::string& sceneName);
    // The order (in SetupCanvas units) for a screen arriving on top of the open ones.
    static int NextSortingOrder();
};

}  // namespace Zarn::View
