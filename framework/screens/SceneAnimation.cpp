/*
 * Delays a requested show or hide by a few updates, then runs the virtual Show or Hide, whose
 * default versions report to the manager at once.
 */
#include "framework/screens/SceneAnimation.h"

#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"

namespace Zarn::View {

void SceneAnimation::StartShow() {
    m_StartState = StartState::SHOW;
    m_FrameCounter = 0;
}

void SceneAnimation::StartHide() {
    m_StartState = StartState::HIDE;
    m_FrameCounter = 0;
}

void SceneAnimation::OnShown() { Manager::OnShown(m_Controller.get()); }
void SceneAnimation::OnHidden() { Manager::OnHidden(m_Controller.get()); }

void SceneAnimation::Start() {
    if (!Engine::Application::isPlaying()) return;
    if (m_Controller.get() != Manager::MainController()) HideBeforeShowing();
}

void SceneAnimation::Update() {
    Tweener::Update();
    if (m_StartState == StartState::IDLE) return;
    if (++m_FrameCounter < WAIT_ANIM_FRAME) return;
    const StartState requested = m_StartState;
    // Cleared before the call, so a request made from inside Show or Hide is kept for later
    // updates.
    m_StartState = StartState::IDLE;
    if (requested == StartState::SHOW)
        Show();
    else
        Hide();
}

}  // namespace Zarn::View
