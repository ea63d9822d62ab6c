#include "framework/screens/Manager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/screens/CameraDestroyer.h"
#include "framework/screens/Controller.h"
#include "framework/screens/ManagerObject.h"
#include "framework/screens/SceneAnimation.h"

namespace Zarn::View {

namespace {

// SetupCanvas doubles this to order 196, which puts the overlay above stacked screens up to place
// 97.
constexpr int kLoadingCanvasIndex = 98;

struct ManagerState {
    std::vector<Engine::Ref<Controller>> m_ControllerStack;  // back() is the top
    std::deque<std::shared_ptr<Manager::Data>> m_DataQueue;
    std::string m_MainSceneName;
    Engine::Ref<Controller> m_MainController;
    std::string m_LoadingSceneName;
    Engine::Ref<Controller> m_LoadingController;
    bool m_LoadingActive = false;
    Engine::Color ShieldColor{0.0f, 0.0f, 0.0f, 0.45f};
    float SceneFadeDuration = 0.15f;
    float SceneAnimationDuration = 0.283f;
    Engine::Ref<ManagerObject> Object;
    // The shield is up because a screen is in its show or hide (not because of a direct call).
    bool m_ShieldForTransitions = false;
};

ManagerState g_State;
bool g_Initialized = false;
// Set while the host is being instantiated, so that a manager call made from its hooks returns
// from EnsureInitialized instead of starting a second setup.
bool g_Initializing = false;
Engine::SubscriptionId g_SceneLoadedSub = 0;

// The manager lives as long as the engine's world: a restarted world starts it afresh.
void Forget() {
    if (g_SceneLoadedSub) Engine::SceneManager::sceneLoaded.Remove(g_SceneLoadedSub);
    g_SceneLoadedSub = 0;
    g_State = ManagerState{};
    g_Initialized = false;
    g_Initializing = false;
}

ManagerState& S() { return g_State; }

}  // namespace

void Manager::EnsureInitialized() {
    if (g_Initialized || g_Initializing) return;
    g_Initializing = true;
    // The static local registers the hook only once, although the setup around it runs again after
    // each Forget.
    static const bool resetHooked = [] {
        Engine::Runtime::AddResetHook(&Forget);
        return true;
    }();
    (void)resetHooked;

    g_State = ManagerState{};
    Engine::Application::SetTargetFrameRate(60);
    // Scenes that finished loading before this moment never reach the manager.
    g_SceneLoadedSub = Engine::SceneManager::sceneLoaded.Add(&Manager::OnSceneLoaded);

    std::shared_ptr<Engine::Prefab> prefab = Engine::Resources::Load<Engine::Prefab>("ManagerObject");
    Engine::GameObject* root = prefab ? Engine::Instantiate(*prefab) : nullptr;
    ManagerObject* host = root ? root->GetComponent<ManagerObject>() : nullptr;
    if (!host) {
        if (root) Engine::Object::Destroy(root);
        // Drops the scene subscription and both flags, so the next use tries the whole setup
        // again.
        Forget();
        throw std::runtime_error("Manager: resource \"ManagerObject\" is missing: screens cannot be shown");
    }
    root->SetName("ManagerObject");
    g_State.Object = host;
    g_Initializing = false;
    g_Initialized = true;
}

bool Manager::IsInitialized() { return g_Initialized; }

bool Manager::IsAnyScreenInTransition() {
    if (!g_Initialized) return false;
    for (const auto& record : S().m_DataQueue)
        if (record->awaitingArrival) return true;
    for (const auto& entry : S().m_ControllerStack)
        if (Controller* c = entry.get(); c && c->m_Transition != Controller::TransitionState::None) return true;
    return false;
}

void Manager::RefreshShield() {
    if (!g_Initialized) return;
    ManagerObject* host = S().Object.get();
    if (!host) return;
    // ShieldOn acts only in SHIELD_OFF and ShieldOff only in SHIELD_ON: a fade or a scene load
    // keeps the host's state as it is.
    if (IsAnyScreenInTransition()) {
        host->ShieldOn();
        S().m_ShieldForTransitions = host->GetState() == ManagerObject::State::SHIELD_ON;
    } else if (S().m_ShieldForTransitions) {
        host->ShieldOff();
        S().m_ShieldForTransitions = false;
    }
}

void Manager::Load(const std::string& sceneName, std::any data) {
    EnsureInitialized();
    ManagerObject* host = S().Object.get();
    if (!host) return;
    const ManagerObject::State state = host->GetState();
    // Refused before anything is queued, so an ignored load leaves no record behind for a later
    // scene of the same name.
    if (state == ManagerObject::State::SHIELD_FADE_IN || state == ManagerObject::State::SHIELD_FADE_OUT) {
        Engine::Debug::LogWarning("Scene is fading in/out, this load will be ignored");
        return;
    }
    auto record = std::make_shared<Data>(std::move(data), nullptr, nullptr);
    record->sceneName = sceneName;
    // Record and scene name must be in place before the fade starts: with a fade duration of 0,
    // FadeOutScene calls OnFadedOut at once, and that loads m_MainSceneName.
    S().m_DataQueue.push_back(std::move(record));
    S().m_MainSceneName = sceneName;
    host->FadeOutScene();
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown, Callback onHidden) {
    EnsureInitialized();
    auto record = std::make_shared<Data>(std::move(data), std::move(onShown), std::move(onHidden));
    record->sceneName = sceneName;
    record->awaitingArrival = true;
    S().m_DataQueue.push_back(record);
    RefreshShield();
    // A scene that cannot load never arrives: its request ends here (the engine has logged why).
    if (!Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive)) {
        auto& queue = S().m_DataQueue;
        queue.erase(std::remove(queue.begin(), queue.end(), record), queue.end());
        RefreshShield();
    }
}

void Manager::Close() {
    EnsureInitialized();
    auto& stack = S().m_ControllerStack;
    if (stack.size() >= 2) ActivatePreviousController(true);
    if (stack.empty()) return;
    // The empty entry of a scene without a controller has nothing to hide.
    if (Controller* top = stack.back().get()) Close(top);
}

void Manager::Close(Controller* screen) {
    EnsureInitialized();
    auto& stack = S().m_ControllerStack;
    auto it = std::find_if(stack.begin(), stack.end(), [screen](const auto& e) { return e.get() == screen; });
    if (!screen || it == stack.end()) return;  // not open, or already gone
    if (it + 1 == stack.end()) {
        ActivatePreviousController(screen, true);
    } else if (Controller* above = (it + 1)->get(); !above || !above->FullScreen) {
        // Leaving from under another popup: the screen below shows again unless a full-screen
        // popup still covers it.
        ActivatePreviousController(screen, true);
    }
    screen->m_Transition = Controller::TransitionState::Hiding;
    RefreshShield();
    screen->Hide();
}

void Manager::LoadingAnimation(bool active) {
    EnsureInitialized();
    Controller* overlay = S().m_LoadingController.get();
    if (!overlay) {
        Engine::Debug::LogError("Loading Controller has not been set");
        return;
    }
    S().m_LoadingActive = active;
    overlay->gameObject()->SetActive(active);
}

const std::string& Manager::LoadingSceneName() {
    EnsureInitialized();
    return S().m_LoadingSceneName;
}

void Manager::SetLoadingSceneName(const std::string& name) {
    EnsureInitialized();
    // The overlay survives scene changes: a second load of the same scene would stack a copy.
    if (name == S().m_LoadingSceneName) return;
    // Stored before the load because OnSceneLoaded recognises the overlay by this name.
    S().m_LoadingSceneName = name;
    Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
}

Controller* Manager::TopController() {
    EnsureInitialized();
    return S().m_ControllerStack.empty() ? nullptr : S().m_ControllerStack.back().get();
}

bool Manager::IsActiveShield() {
    EnsureInitialized();
    ManagerObject* host = S().Object.get();
    return (host && host->Active()) || S().m_LoadingActive;
}

int Manager::stackCount() {
    EnsureInitialized();
    return static_cast<int>(S().m_ControllerStack.size());
}

Controller* Manager::MainController() {
    EnsureInitialized();
    return S().m_MainController.get();
}

Engine::Color Manager::ShieldColor() {
    EnsureInitialized();
    return S().ShieldColor;
}
void Manager::SetShieldColor(Engine::Color color) {
    EnsureInitialized();
    S().ShieldColor = color;
}
float Manager::SceneFadeDuration() {
    EnsureInitialized();
    return S().SceneFadeDuration;
}
void Manager::SetSceneFadeDuration(float seconds) {
    EnsureInitialized();
    S().SceneFadeDuration = seconds;
}
float Manager::SceneAnimationDuration() {
    EnsureInitialized();
    return S().SceneAnimationDuration;
}
void Manager::SetSceneAnimationDuration(float seconds) {
    EnsureInitialized();
    S().SceneAnimationDuration = seconds;
}
ManagerObject* Manager::Object() {
    EnsureInitialized();
    return S().Object.get();
}
void Manager::SetObject(ManagerObject* host) {
    EnsureInitialized();
    S().Object = host;
}

Controller* Manager::GetController(Engine::Scene scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (Controller* c = root->GetComponent<Controller>()) return c;
    return nullptr;
}

// Two requests for the same scene are served in order: the first arrival gets the first record. A
// scene without a request gets a fresh record with no data or callbacks, so the result is never
// null.
std::shared_ptr<Manager::Data> Manager::TakeRecordFor(const std::string& sceneName) {
    // Requests can arrive out of order (a Load's scene starts loading only after its fade-out),
    // so a scene takes the oldest record requested for its own name.
    auto& queue = S().m_DataQueue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if ((*it)->sceneName != sceneName) continue;
        std::shared_ptr<Data> record = *it;
        queue.erase(it);
        return record;
    }
    auto record = std::make_shared<Data>(std::any{}, nullptr, nullptr);
    record->sceneName = sceneName;
    return record;
}

void Manager::OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode) {
    if (!g_Initialized) return;
    auto& stack = S().m_ControllerStack;
    Controller* controller = GetController(scene);
    if (!controller) {
        // An empty entry. Its request record stays queued for a later arrival of the scene, but
        // no show will come for it.
        stack.emplace_back();
        for (const auto& record : S().m_DataQueue)
            if (record->awaitingArrival && record->sceneName == scene.name()) {
                record->awaitingArrival = false;
                break;
            }
        if (mode == Engine::LoadSceneMode::Single)
            if (ManagerObject* host = S().Object.get()) host->ShieldOff();
        RefreshShield();
        return;
    }

    // No overlay named yet: a screen whose name is empty (a tabbed screen's) is no overlay.
    if (!S().m_LoadingSceneName.empty() && controller->SceneName() == S().m_LoadingSceneName) {
        controller->SetupCanvas(kLoadingCanvasIndex);
        S().m_LoadingController = controller;
        Engine::Object::DontDestroyOnLoad(controller->gameObject());
        LoadingAnimation(false);
        return;
    }

    // The screens of the stack are gone with their scenes, and their shows and hides with them.
    if (mode == Engine::LoadSceneMode::Single) stack.clear();

    std::shared_ptr<Data> record = TakeRecordFor(scene.name());
    record->scene = scene;
    record->awaitingArrival = false;
    const int sortingOrder = NextSortingOrder();
    stack.emplace_back(controller);
    controller->SetData(record);

    controller->SetupCanvas(sortingOrder);
    controller->CreateShield();
    controller->OnActive(record->data);

    ManagerObject* host = S().Object.get();
    if (stack.size() == 1) {
        // A popup that arrives as the only screen is not shown with its animation: its request ends.
        RefreshShield();
        if (Engine::Camera* own = controller->Camera()) {
            if (host) host->ActivateBackgroundCamera(false);
            if (!own->GetComponent<CameraDestroyer>()) own->gameObject()->AddComponent<CameraDestroyer>();
        }
        S().m_MainController = controller;
        // A Load accepted while this scene was loading is fading out: let its fade run on, so
        // its scene follows and replaces this one.
        if (host && host->GetState() != ManagerObject::State::SHIELD_FADE_OUT) host->FadeInScene();
    } else {
        controller->m_Transition = Controller::TransitionState::Showing;
        RefreshShield();
        controller->Show();
    }
}

void Manager::OnShown(Controller* controller) {
    EnsureInitialized();
    if (!Engine::IsAlive(controller)) return;
    if (controller->FullScreen && stackCount() >= 2) ActivatePreviousController(controller, false);
    // A hide requested during the show keeps the screen in its hide.
    if (controller->m_Transition == Controller::TransitionState::Showing)
        controller->m_Transition = Controller::TransitionState::None;
    controller->OnShown();
    if (auto record = controller->Data(); record && record->onShown) record->onShown();
    RefreshShield();
}

void Manager::OnHidden(Controller* controller) {
    EnsureInitialized();
    if (!Engine::IsAlive(controller)) return;
    // Only a stacked screen hides, and only once.
    auto& open = S().m_ControllerStack;
    if (std::none_of(open.begin(), open.end(), [controller](const auto& e) { return e.get() == controller; })) return;
    controller->OnHidden();
    if (auto record = controller->Data(); record && record->onHidden) record->onHidden();
    const bool wasTop = Unload(controller);
    auto& stack = S().m_ControllerStack;
    if (wasTop && !stack.empty())
        if (Controller* top = stack.back().get()) top->OnReFocus();
    RefreshShield();
}

void Manager::OnFadedOut() {
    EnsureInitialized();
    // The old bottom screen is told before the Single load replaces its scene; at the very first
    // Load there is none to tell.
    if (Controller* main = S().m_MainController.get()) main->OnHidden();
    Engine::SceneManager::LoadSceneAsync(S().m_MainSceneName, Engine::LoadSceneMode::Single);
}

void Manager::OnFadedIn() {
    EnsureInitialized();
    // Goes to the controller directly, not through Manager::OnShown, since records made by Load
    // carry no callbacks.
    if (Controller* main = S().m_MainController.get()) main->OnShown();
}

int Manager::NextSortingOrder() {
    // One above the highest screen open: an earlier popup may have left from below the top.
    int order = -1;
    for (const auto& entry : S().m_ControllerStack)
        if (Controller* c = entry.get()) order = std::max(order, c->SortingOrder());
    return order + 1;
}

bool Manager::Unload(Controller* controller) {
    // The screen that was hidden leaves, wherever it is: a popup may have arrived above it
    // while its hide was pending.
    auto& stack = S().m_ControllerStack;
    for (size_t i = stack.size(); i-- > 0;) {
        if (stack[i].get() != controller) continue;
        const bool wasTop = i + 1 == stack.size();
        controller->m_Transition = Controller::TransitionState::None;
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
        if (const auto& record = controller->Data(); record && record->scene.IsValid())
            Engine::SceneManager::UnloadSceneAsync(record->scene);
        return wasTop;
    }
    return false;
}

void Manager::ActivatePreviousController(bool active) {
    auto& stack = S().m_ControllerStack;
    if (stack.empty()) return;
    ActivatePreviousController(stack.back().get(), active);
}

// Searches down from the top for the controller and switches the game object of the entry just
// below it. Nothing changes when the controller is at the bottom, is not on the stack, or has an
// empty entry beneath it.
void Manager::ActivatePreviousController(Controller* controller, bool active) {
    auto& stack = S().m_ControllerStack;
    for (size_t i = stack.size(); i-- > 0;) {
        if (stack[i].get() != controller) continue;
        if (i > 0)
            if (Controller* under = stack[i - 1].get()) under->gameObject()->SetActive(active);
        return;
    }
}

}  // namespace Zarn::View
