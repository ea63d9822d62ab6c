/*
 * Supplies the scenes, the probe controller and the waiting helpers that the screen tests share. A
 * registered builder makes its objects when the scene is loaded; the probe then appends entries to
 * one process-wide journal, and the fixture steps frames until an expected entry turns up. SetUp
 * has to run first, because it empties the journal and registers the host resource and the stock
 * scenes. Entries stay until they are cleared, so one left by an earlier showing still satisfies a
 * later wait.
 */
#pragma once
// Screens for the screen-kit tests: each registered scene holds one ProbeController that writes
// what happens to it into a shared journal, a canvas and a content panel with its animation.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "framework/screens/CameraDestroyer.h"
#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "framework/screens/ManagerObjectResource.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "tests/support/EngineFixture.h"

namespace ScreenTesting {

// The static inside an inline function is one object across all test files linked together, so
// entries would leak from test to test without the clear in SetUp.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A string literal stored in an any is a const char*, which gives "?", so tests pass
// std::string("payload") to get "OnActive:A:payload". No payload gives "-".
inline std::string PayloadText(const std::any& data) {
    if (!data.has_value()) return "-";
    if (auto* s = std::any_cast<std::string>(&data)) return *s;
    return "?";
}

class ProbeController : public Zarn::View::Controller {
public:
    std::string name;
    std::string SceneName() const override { return name; }
    void OnActive(const std::any& data) override { Journal().push_back("OnActive:" + name + ":" + PayloadText(data)); }
    // The stack size is read during the call, so "stack=1" proves that the closed popup had
    // already left the stack when A was told.
    void OnReFocus() override {
        Journal().push_back("OnReFocus:" + name + ":stack=" + std::to_string(Zarn::View::Manager::stackCount()));
    }
    void OnShown() override { Journal().push_back("OnShown:" + name); }
    void OnHidden() override { Journal().push_back("OnHidden:" + name); }
    void OnKeyBack() override {
        // Written before the base runs, so it precedes any entries that the base's handling
        // causes.
        Journal().push_back("OnKeyBack:" + name);
        Zarn::View::Controller::OnKeyBack();
    }
    void Start() override { Journal().push_back("Start:" + name); }
};

struct ScreenOptions {
    bool fullScreen = false;
    Zarn::View::SceneDefaultAnimation::AnimationType animation =
        Zarn::View::SceneDefaultAnimation::AnimationType::SlideFromRight;
    bool ownCamera = false;      // the screen brings its own camera
    int canvasCameraOrder = -1;  // >= 0: the canvas has its own camera at this sorting order
    bool animated = true;        // false: no show/hide animation is set
};

// Registers a screen scene named `name`.
inline void RegisterScreen(const std::string& name, ScreenOptions o = {}) {
    // The name and options are captured by value because the builder runs when the scene is
    // loaded, after the caller's arguments are gone.
    Engine::SceneManager::RegisterScene(name, [name, o] {
        using namespace Engine;
        GameObject* root = GameObject::Create(name + "Root");
        auto* controller = root->AddComponent<ProbeController>();
        controller->name = name;
        controller->FullScreen = o.fullScreen;

        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        // Order 0 counts as having an own camera, so the test must stay >= 0; just the default of
        // -1 leaves the canvas without one.
        if (o.canvasCameraOrder >= 0) {
            GameObject* camGo = GameObject::Create("CanvasCamera", root->transform());
            canvas->worldCamera = camGo->AddComponent<Camera>();
            canvas->sortingOrder = o.canvasCameraOrder;
        }
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvasGo->transform());
        static_cast<RectTransform*>(panel->transform())->StretchToParent();
        panel->AddComponent<CanvasGroup>();
        auto* anim = panel->AddComponent<Zarn::View::SceneDefaultAnimation>();
        anim->m_AnimationType = o.animation;
        anim->m_Controller = controller;
        // With animated set to false the component still sits on the panel and knows its
        // controller, but the controller has no animation to run.
        if (o.animated) controller->Animation = anim;
        if (o.ownCamera) {
            GameObject* camGo = GameObject::Create("ScreenCamera", root->transform());
            controller->m_Camera = camGo->AddComponent<Camera>();
        }
    });
}

class ScreenTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTesting::EngineTest::SetUp();
        Journal().clear();
        Zarn::View::RegisterManagerObjectResource();
        for (const char* n : {"A", "B", "C", "P1", "P2", "Loading"}) RegisterScreen(n);
        RegisterScreen("Full", {.fullScreen = true});
    }

    static Zarn::View::ManagerObject* Host() { return Zarn::View::Manager::Object(); }
    static Zarn::View::ManagerObject::State HostState() { return Host()->GetState(); }
    // Null for an empty stack, for a top entry without a controller and for a controller of
    // another type; TopName turns all three into "none".
    static ProbeController* Top() { return dynamic_cast<ProbeController*>(Zarn::View::Manager::TopController()); }
    static std::string TopName() { return Top() ? Top()->name : "none"; }
    static bool Has(const std::string& entry) {
        for (const auto& e : Journal())
            if (e == entry) return true;
        return false;
    }
    // Gives the first match. A missing entry gives -1, which is less than any real index, so wait
    // for the earlier entry before comparing two positions.
    static int IndexOf(const std::string& entry) {
        for (size_t i = 0; i < Journal().size(); ++i)
            if (Journal()[i] == entry) return static_cast<int>(i);
        return -1;
    }
    static bool Loaded(const std::string& scene) { return Engine::SceneManager::GetSceneByName(scene).isLoaded(); }
    bool WaitFor(const std::string& entry, int maxFrames = 120) {
        return RunUntil([&] { return Has(entry); }, maxFrames);
    }
    // Loads `name` as the bottom screen and waits until it has settled.
    void OpenBottom(const std::string& name, std::any data = {}) {
        Zarn::View::Manager::Load(name, std::move(data));
        // A failed ASSERT leaves just this helper, and the calling test goes on. SCENE_LOADING is
        // accepted as settled, since a load without a fade stays in that state.
        ASSERT_TRUE(RunUntil([&] {
            return TopName() == name && HostState() != Zarn::View::ManagerObject::State::SHIELD_FADE_IN &&
                   HostState() != Zarn::View::ManagerObject::State::SHIELD_FADE_OUT;
        }));
        Frames(2);
    }
    // Opens a popup and waits until it has shown.
    void OpenPopup(const std::string& name, std::any data = {}) {
        Zarn::View::Manager::Add(name, std::move(data));
        // The whole journal is searched, so opening the same popup twice in one test needs a clear
        // in between.
        ASSERT_TRUE(WaitFor("OnShown:" + name));
    }
};

}  // namespace ScreenTesting
