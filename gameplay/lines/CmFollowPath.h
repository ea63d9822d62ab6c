#pragma once
// The line tracing step: brings the pencil to the start of a line, lowers it while the finger
// is held, moves it along the line at a fixed speed, lifts it when the finger is lifted, lets
// it rest at the end for a short grace and then run off along the overshoot path, and grades
// the line when the finger is lifted after the end was reached.
#include <optional>
#include <string>

#include "gameplay/lines/CmBehavior.h"
#include "platform/engine.h"

class GameplayController;
class LinePath;

class CmFollowPath : public CmBehavior {
public:
    enum class CmState { None = 0, MoveToStartPos = 1, Down = 2, Up = 3, MovingDown = 4, MovingUp = 5, Complete = 6 };

    Engine::Action<> onBeginWrongTravel;
    Engine::Action<> onPlayerNoActive;
    Engine::Action<> onPlayerReActive;
    Engine::Action<CmState> onChangeState;

    // A speed that would let one physics step jump over the end window of the line is logged
    // and lowered just under that limit.
    void Setup(LinePath* path, float speed, GameplayController* controller);

    void Initialized() override;
    void CmFixedUpdate() override;
    void Reset() override;
    void Dispose() override {}

    LinePath* Path() const { return _path.get(); }
    CmState State() const { return _cmState; }
    float Speed() const { return _speedFollow; }
    float TravelPathTime() const { return _travelPathTime; }
    float TravelSubPathTime() const { return _travelSubPathTime; }
    bool CanEndPath() const { return _canEndPath; }
    float PlayerNoActiveTimer() const { return _playerNoActiveTimer; }

    // The largest speed at which a step of `dt` seconds cannot skip the end window of a line
    // with end tolerance `deltaEndDistance`.
    static float MaxSafeSpeed(float deltaEndDistance, float dt);

private:
    void UpdateMoveToStartPos();
    void UpdateUp(bool held, float dt);
    void UpdateMovingDown();
    void UpdateDown(bool held, float dt);
    void UpdateMovingUp();
    void UpdateComplete();
    void StopLiningSound();

    CmState _cmState = CmState::None;
    Engine::Ref<LinePath> _path;
    Engine::Ref<GameplayController> _controller;
    float _speedFollow = 0.0f;
    bool _moveFlag = false;
    bool _soundFlag = false;
    float _travelPathTime = 0.0f;
    float _travelSubPathTime = 0.0f;
    float _playerNoActiveTimer = 0.0f;
    float _lenghtPath = 0.0f;
    bool _canEndPath = false;
    float _initRotate = 0.0f;
    std::string _liningSfx = "Lining";
    std::optional<Engine::Vector2> _moveTarget;
};

const char* ToString(CmFollowPath::CmState state);
