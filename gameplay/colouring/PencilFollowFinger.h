#pragma once
// Turns a stage's segments into segment colouring steps and wires each step to the camera, the
// palette, the confirm button, the pencil painting, the praise and the play measures.
#include <vector>

#include "gameplay/lines/PencilMovement.h"

class SegmentFillTexture;

class PencilFollowFinger : public PencilMovement {
public:
    // Scene wiring.
    float _minSpeed = 0.0f;
    float _maxSpeed = 0.0f;
    float _rotateSpeed = 0.4f;

    std::vector<Engine::Ref<SegmentFillTexture>> segmentFillColors;
    Engine::Ref<GameplayController> _controller;

    float Speed() const { return _speed; }
    float SqrMinSpeed() const { return _minSpeed * _minSpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    float RotateSpeed() const { return _rotateSpeed; }

    void Setup(const std::vector<PaintableObject*>& obj, GameplayController* controller) override;
    void InitCmFollowFinger(GameplayController* controller);
};
