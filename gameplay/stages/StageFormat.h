#pragma once
// The stage template file ("StagePrefabs/Stage_{N}", JSON): the picture's lines in tracing order
// and its segments in colouring order, with every value the drawing steps read. Parse() checks
// the content the game relies on and logs each fault naming the stage and the item; a stage
// with any fault is refused as a whole.
//
//   { "name": "Apple",
//     "lineSurface": {"center": [x, y], "size": [w, h], "pixelsPerUnit": 48},
//     "coverPixelsPerUnit": 40,
//     "lines": [{ "name", "path": <bezier>, "subPath": <bezier>, "deltaEndDistance", "followSpeed",
//                 "dotsDetail", "distanceDelta": [x, y, z], "rotateAngle", "signalX", "signalO",
//                 "camPos": [x, y, z], "camSize", "surface": <optional, as lineSurface> }],
//     "segments": [{ "name", "outline": [<closed bezier>, <hole>...],
//                    "patterns": [{"color": "#RRGGBB[AA]", "texture": "FillTextures/..",
//                                  "requireAd2Unlock", "showFreeIcon", "showHandTut"}],
//                    "pencilAppearPos", "pencilEulerAngle", "praiseLocalPos", "ratioToFill",
//                    "canShowAd", "camPos", "camSize" }] }
//
// Bezier paths take the forms of Engine::BezierPath::FromJson.
#include <optional>
#include <string>
#include <vector>

#include "platform/bezier.h"
#include "platform/engine.h"
#include "platform/json.h"

class StageFormat {
public:
    // Slots of the gameplay screen's palette: every segment offers exactly this many patterns.
    static constexpr int PaletteSize = 5;
    // Length of one physics step: a line must not travel past its end tolerance in one step.
    static constexpr float PhysicsStep = 0.02f;
    // Bounds of what a stage may ask for, checked before anything is allocated or walked: every
    // number and coordinate, the pixels of a paint surface or a cover, the length of a path, the
    // dots along it, and a pencil slow enough never to finish.
    static constexpr float MaxMagnitude = 1000.0f;
    static constexpr float MaxPixelsPerUnit = 256.0f;
    static constexpr float MaxSurfacePixels = 4096.0f;
    static constexpr float MaxPathLength = 10000.0f;
    static constexpr float MaxDotsPerLine = 100000.0f;
    static constexpr float MinFollowSpeed = 0.1f;
    static constexpr float MinPixelsPerUnit = 1.0f;
    // Bounds of what one stage may cost in total, well above the shipped stages (8 lines, 6
    // segments, 1.7 million pixels): the items, the pixels of all its paint surfaces and covers,
    // the dots along its lines and the length of its paths.
    static constexpr size_t MaxLines = 100;
    static constexpr size_t MaxSegments = 100;
    static constexpr double MaxStagePixels = 32e6;
    static constexpr double MaxStageDots = 1e6;
    static constexpr double MaxStagePathLength = 100000;
    // The largest stage file read.
    static constexpr size_t MaxFileBytes = 1u << 20;

    // A paint surface placed in the world: centre, size in world units, resolution.
    struct Surface {
        Engine::Vector2 center{};
        Engine::Vector2 size{};
        float pixelsPerUnit = 48.0f;
        bool Contains(Engine::Vector2 p) const;
    };
    struct PatternEntry {
        Engine::Color color = Engine::Color::white();
        std::string texture;  // resource path of the fill texture; empty for a plain colour
        bool requireAd2Unlock = false;
        bool showFreeIcon = false;
        bool showHandTut = false;
    };
    struct Line {
        std::string name;
        Engine::BezierPath path;
        Engine::BezierPath subPath;
        float deltaEndDistance = 1.0f;
        float followSpeed = 0.0f;
        float dotsDetail = 0.0f;
        Engine::Vector3 distanceDelta{};
        float rotateAngle = 0.0f;
        float signalX = 1.0f;
        float signalO = 1.5f;
        Engine::Vector3 camPos{0, 0, -10};
        float camSize = 1.0f;
        Surface surface;
    };
    struct Segment {
        std::string name;
        std::vector<Engine::BezierPath> outline;  // the outline, then any holes
        std::vector<PatternEntry> patterns;
        Engine::Vector3 pencilAppearPos{};
        float pencilEulerAngle = 0.0f;
        Engine::Vector3 praiseLocalPos{};
        float ratioToFill = 0.8f;
        bool canShowAd = true;
        Engine::Vector3 camPos{0, 0, -10};
        float camSize = 1.0f;
    };

    std::string stage;  // the resource name, "Stage_3"
    std::string name;   // what the picture shows
    Surface lineSurface;
    float coverPixelsPerUnit = 40.0f;
    std::vector<Line> lines;
    std::vector<Segment> segments;

    // `stage` names the stage in the error lines. Empty when anything is wrong.
    static std::optional<StageFormat> Parse(const Engine::Json& json, const std::string& stage);
    static std::optional<StageFormat> Parse(const std::string& text, const std::string& stage);

    // Points of the outline loops, flattened, for inside tests and rasterising.
    static std::vector<std::vector<Engine::Vector2>> Flatten(const std::vector<Engine::BezierPath>& loops,
                                                             int pointsPerSegment = 16);
    // Even-odd inside test against flattened loops.
    static bool Inside(const std::vector<std::vector<Engine::Vector2>>& loops, Engine::Vector2 p);
};
