#pragma once
// The root of a stage: its line paths in tracing order and its segments in colouring order.
#include <vector>

#include "platform/engine.h"

class LinePath;
class SegmentFillTexture;

class GameManager : public Engine::Component {
public:
    // Set in the stage template.
    std::vector<Engine::Ref<LinePath>> _linePaths;
    std::vector<Engine::Ref<SegmentFillTexture>> _segmentFillColors;
    // Raised once the gameplay screen has built the stage's drawing steps.
    Engine::Action<> onPlayGame;

    std::vector<LinePath*> LinePaths() const;
    std::vector<SegmentFillTexture*> SegmentFillColors() const;

    // Numbers the segments 1, 2, 3... in their order (their `segmentStep`).
    void Start() override;
    // Raises onPlayGame; the gameplay screen's last act of wiring the stage.
    void PlayGame();
};
