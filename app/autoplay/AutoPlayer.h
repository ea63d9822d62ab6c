#pragma once
// The built-in player: it plays the gameplay screen through the finger, as a person would. It
// taps the home overlay away, holds each line until its end, picks the first free pattern of
// each segment, sweeps the pencil over the segment until the confirm button shows and presses
// it, and confirms the popups in its way. Input goes through the headless backend or, in a
// window, through the backend wrapper made by WrapBackend.
#include <memory>
#include <vector>

#include "platform/engine.h"

class CmBehavior;
class CmFollowFinger;
class CmFollowPath;
class GameplayController;

namespace App {

class AutoPlayer : public Engine::Component {
public:
    // A persistent object with the player.
    static AutoPlayer* Create();
    // The window backend with the player's finger merged into its input.
    static std::unique_ptr<Engine::Backend> WrapBackend(std::unique_ptr<Engine::Backend> backend);
    // Delivers a finger event at the next frame.
    static void Send(Engine::InputEvent e);

    // Where the finger rests between strokes (pixels, origin bottom-left).
    Engine::Vector2 restPoint{540, 1000};
    // Frames between noticing a control and pressing it.
    int reactionFrames = 12;
    // Frames between the pencil reaching a line's end and the finger lifting (a person's
    // reaction; the line's grace at its end is longer).
    int liftFrames = 8;
    // The fastest the finger moves: a quick swipe of a person, in pixels per second on the
    // 1080-wide screen (about 15 cm/s on a phone).
    static constexpr float MaxFingerSpeed = 2500.0f;

    void Update() override;

private:
    void Press(Engine::Vector2 p);
    void MoveTo(Engine::Vector2 p);
    void Lift();
    void PlayLine(CmFollowPath& step);
    void PlaySegment(GameplayController& controller, CmFollowFinger& step);
    bool Ready();
    void PlanSweep(CmFollowFinger& step);

    bool _down = false;
    Engine::Vector2 _finger{};
    int _wait = 0;
    int _liftWait = 0;
    const CmBehavior* _planned = nullptr;
    std::vector<Engine::Vector2> _sweep;
    size_t _next = 0;
    bool _tapHome = false;
};

}  // namespace App
