#pragma once
// Base of every screen controller: the component at the root of a screen's scene. The manager
// attaches the request record on arrival and calls the virtual operations as the screen
// arrives, shows, hides and regains the top.
#include <any>
#include <memory>
#include <string>

#include "framework/screens/IController.h"
#include "framework/screens/Manager.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zarn::View {

class SceneAnimation;

class Controller : public Engine::Component, public IController {
public:
    // Set by the scene's builder, as an editor would.
    Engine::Ref<Engine::Canvas> m_Canvas;  // found on arrival when empty
    Engine::Ref<Engine::Camera> m_Camera;  // the screen's own camera, if any
    // Once shown, the screen directly under it is deactivated.
    bool FullScreen = false;
    // Show and hide animation; required for every screen opened on top of another.
    Engine::Ref<SceneAnimation> Animation;
    // Dimming shield behind a popup's content; created on arrival when empty.
    Engine::Ref<Engine::GameObject> m_Shield;

    Engine::Canvas* Canvas() const { return m_Canvas.get(); }
    Engine::Camera* Camera() const { return m_Camera.get(); }
    const std::shared_ptr<Manager::Data>& Data() const { return m_Data; }
    void SetData(std::shared_ptr<Manager::Data> data) { m_Data = std::move(data); }

    std::string SceneName() const override = 0;
    // Once, on arrival, with the request's payload; before the scene's Start hooks.
    virtual void OnActive(const std::any& data) {}
    // The screen directly above has closed and left the stack.
    virtual void OnReFocus() {}
    // The show animation (or a bottom screen's fade-in) has ended.
    virtual void OnShown() {}
    // The hide animation (or, for a bottom screen, the replacing fade-out) has ended.
    virtual void OnHidden() {}
    // The back key, delivered to the top screen.
    virtual void OnKeyBack();

    // Request the show or hide animation.
    void Show();
    void Hide();
    // Draws the canvas with the host's UI camera at 2 x `sortingOrder`, unless it has a camera.
    void SetupCanvas(int sortingOrder);
    // The order the screen was given on arrival (its place in the stack when it came).
    int SortingOrder() const { return m_SortingOrder; }
    // Puts a shield of Manager::ShieldColor behind the content of a canvas at order 1 or more.
    void CreateShield();

    // Where the screen is in its show and hide, as the manager has asked for them.
    enum class TransitionState { None, Showing, Hiding };
    TransitionState Transition() const { return m_Transition; }
    // Its hide has been requested: the screen is on its way out.
    bool IsClosing() const { return m_Transition == TransitionState::Hiding; }

private:
    friend class Manager;
    TransitionState m_Transition = TransitionState::None;
    std::shared_ptr<Manager::Data> m_Data;
    int m_SortingOrder = 0;
};

}  // namespace Zarn::View
