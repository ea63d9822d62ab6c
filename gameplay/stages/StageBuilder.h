#pragma once
// Builds the object tree of a stage template from its file: the GameManager root, one LinePath
// per line (path, overshoot path, markers and its own paint surface) and one SegmentFillTexture
// per segment (fill display, cover with its paint surface, outline and paint hint).
#include <memory>
#include <vector>

#include "gameplay/stages/StageFormat.h"
#include "platform/engine.h"
#include "platform/render/Texture.h"

class StageBuilder {
public:
    // Drawing order of the stage's renderers: segment i uses SegmentOrder + 4 i .. + 3, every
    // line surface lies above all segments, the markers and hints above the lines.
    static constexpr int SegmentOrder = 10;
    static constexpr int LineOrder = 500;
    static constexpr int MarkerOrder = 600;
    // The ring markers' radius at scale 1, world units.
    static constexpr float PaintHintRadius = 0.2f;
    // Line ink: colour and width in world units.
    static constexpr float LineWidth = 0.14f;
    // Segment brush: a dab's diameter in world units at brush size 1.
    static constexpr float SegmentBrushDiameter = 2.0f;

    // A segment's cover: white and opaque inside the outline (holes left out), transparent
    // outside, placed so that its centre lies at `center`.
    struct Cover {
        std::shared_ptr<Engine::Sprite> sprite;
        Engine::Vector3 center;
    };
    static Cover RasterizeCover(const std::vector<Engine::BezierPath>& outline, float pixelsPerUnit);

    // The stage's file with its covers rasterised once, shared by every instance.
    struct Assets {
        StageFormat format;
        std::vector<Cover> covers;
    };
    static std::shared_ptr<Assets> Prepare(StageFormat format);

    static Engine::GameObject* Build(const Assets& assets, Engine::Transform* parent);
};
