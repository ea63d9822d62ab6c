#pragma once
// Turns a stage's lines into line tracing steps and wires each step to the painting, the guide,
// the camera, the praise, the hints and the play measures.
#include <vector>

#include "gameplay/lines/PencilMovement.h"
#include "platform/paint.h"
#include "platform/render/SpriteRenderer.h"

class DotsLinePath;
class LinePath;

class PencilFollowPath : public PencilMovement {
public:
    // Scene wiring.
    Engine::Ref<DotsLinePath> dotsLine;
    Engine::Ref<Engine::PaintManager> _objectForLine;
    // true: every line is traced at `_speed`; false: each at its own FollowSpeed.
    bool useGlobalSetting = false;
    Engine::Ref<Engine::SpriteRenderer> _spriteForLine;

    void SetLinePaths(const std::vector<LinePath*>& lines);

    void Setup(const std::vector<PaintableObject*>& obj, GameplayController* controller) override;
    void InitCmFollowPath(GameplayController* controller);

private:
    std::vector<Engine::Ref<LinePath>> _linePaths;
};
