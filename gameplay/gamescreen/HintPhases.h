#pragma once
// Shows each hint only in its phase of the stage: "Tap to play" while the home overlay is up,
// "Hold to draw" while a line waits for the finger, the palette's hand while a colour is to be
// picked, "Swipe to colour" while a segment is coloured and not yet done, and nothing while the
// confirm button is up. The hold-to-draw hint keeps its own switch (the controller's); this
// component only opens or closes the phase around it. After a line that went wrong, the undo
// hint says that Undo redraws it, in the hold-to-draw hint's place, until the player presses
// Undo or goes on (a new press on a line, a colour picked).
#include "platform/engine.h"

class CmBehavior;
class GameManager;
class GameplayController;

class HintPhases : public Engine::Component {
public:
    Engine::Ref<GameplayController> controller;
    Engine::Ref<Engine::GameObject> holdToDrawPhase;
    Engine::Ref<Engine::GameObject> swipeToColour;
    Engine::Ref<Engine::GameObject> undoHint;

    // The undo button's press: the hint has been followed.
    void UndoPressed() { m_WrongLine = false; }

    void LateUpdate() override;

private:
    // A line finished away from its end sets the undo button pulsing (its press stops it) and
    // opens the undo hint, so the player sees that the line went wrong and how to take it back
    // with its stray stroke.
    void WireWrongLines(GameplayController& game);

    Engine::Ref<::GameManager> m_Wired;
    bool m_WrongLine = false;
    const CmBehavior* m_WrongStep = nullptr;  // the wrong line's own step (its press ended it)
};
