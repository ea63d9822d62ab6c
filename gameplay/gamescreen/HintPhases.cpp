/*
 * Decides anew each frame which hint may show, from the current step of the controller's chain and
 * whether the home overlay is up. Callbacks on the stage's lines record a wrong line in
 * m_WrongLine, and LateUpdate turns that into the undo hint until a later step or UndoPressed
 * clears it.
 */
#include "gameplay/gamescreen/HintPhases.h"

#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/stages/GameManager.h"
#include "platform/ui/Button.h"

using namespace Engine;

void HintPhases::LateUpdate() {
    GameplayController* game = controller.get();
    if (!game) return;
    WireWrongLines(*game);
    bool hold = false, swipe = false;
    IHomeControl* home = game->_home.get();
    const bool homeShown = home && home->gameObject()->activeInHierarchy();
    // Current() is asked only while the chain is not complete. With no step left, a pending undo
    // hint is dropped too.
    CmBehavior* step = game->LinkCmBehavior().isComplete() ? nullptr : game->LinkCmBehavior().Current();
    if (!step) m_WrongLine = false;
    if (!homeShown && step) {
        if (auto* line = dynamic_cast<CmFollowPath*>(step)) {
            using S = CmFollowPath::CmState;
            hold = line->State() == S::Up || line->State() == S::MoveToStartPos || line->State() == S::MovingUp;
            // The wrong line's own step may still be in a pressed state when it finishes, so only
            // a press in another step clears the hint.
            if (step != m_WrongStep && (line->State() == S::Down || line->State() == S::MovingDown))
                m_WrongLine = false;
        } else if (auto* segment = dynamic_cast<CmFollowFinger*>(step)) {
            Button* confirm = game->CompleteSegmentButton();
            const bool confirmShown = confirm && confirm->gameObject()->activeInHierarchy();
            FuncHelper* finger = FuncHelper::Instance();
            swipe = segment->State() == CmFollowFinger::CmState::Painting && !confirmShown &&
                    !(finger && finger->FingerHoldThisFrame());
            using S = CmFollowFinger::CmState;
            if (segment->State() == S::MoveToStartPos || segment->State() == S::Painting) m_WrongLine = false;
        }
    }
    const bool undo = m_WrongLine && !homeShown;
    // The undo hint takes the hold hint's place, so the two never show together.
    hold = hold && !undo;
    if (GameObject* g = holdToDrawPhase.get(); g && g->activeSelf() != hold) g->SetActive(hold);
    if (GameObject* g = swipeToColour.get(); g && g->activeSelf() != swipe) g->SetActive(swipe);
    if (GameObject* g = undoHint.get(); g && g->activeSelf() != undo) g->SetActive(undo);
}

void HintPhases::WireWrongLines(GameplayController& game) {
    ::GameManager* stage = game.GameManager();
    // Each stage is wired once. Without this check every frame would add another handler to each
    // line.
    if (!stage || stage == m_Wired.get()) return;
    m_Wired = stage;
    Ref<GameplayController> ctrl = &game;
    Ref<HintPhases> self = this;
    for (LinePath* line : stage->LinePaths())
        if (line)
            line->onFinishLine += [ctrl, self](bool perfect) {
                if (perfect || !ctrl) return;
                ctrl->TooggleResetButtonAnim();
                if (!self) return;
                self->m_WrongLine = true;
                self->m_WrongStep = ctrl->LinkCmBehavior().Current();
            };
}
