#pragma once
// A screen's show and hide animation. The manager requests a show on arrival and a hide on
// Close; the animation starts on its fourth per-frame update after the request and reports
// back to the manager when it ends.
#include "framework/screens/Tweener.h"
#include "platform/engine.h"

namespace Zarn::View {

class Controller;

class SceneAnimation : public Tweener {
public:
    enum class StartState : int { IDLE = 0, SHOW = 1, HIDE = 2 };
    static constexpr int WAIT_ANIM_FRAME = 4;

    // The screen it animates (set by the scene's builder).
    Engine::Ref<Controller> m_Controller;
    StartState m_StartState = StartState::IDLE;
    int m_FrameCounter = 0;

    void StartShow();
    void StartHide();
    // Reports to the manager.
    void OnShown();
    void OnHidden();

    void Update() override;

protected:
    void Start() override;
    // Poses the screen as hidden until its show begins (popups only).
    virtual void HideBeforeShowing() {}
    virtual void Show() { OnShown(); }
    virtual void Hide() { OnHidden(); }
};

}  // namespace Zarn::View
