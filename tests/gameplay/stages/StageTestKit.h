/*
 * Turns a list of squares into a live stage without any resource on disk. The squares become stage
 * JSON, which is parsed, prepared into assets and wrapped in a prefab whose build function creates
 * the objects. A test can change the JSON between the making and the instantiating to try other
 * input.
 */
#pragma once
// A small stage built in the test: segments given as squares (centre, half size).
#include <string>
#include <vector>

#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageBuilder.h"
#include "platform/engine.h"

namespace StageTestKit {

struct Square {
    float x, y, half;
    float ratioToFill = 0.8f;
};

inline Engine::Json SquareOutline(const Square& s) {
    auto p = [](float x, float y) { return Engine::Json::array({x, y}); };
    const float l = s.x - s.half, r = s.x + s.half, b = s.y - s.half, t = s.y + s.half;
    // The sides run clockwise from the lower left corner. Each has its two inner points placed on
    // its ends, which as a cubic curve is a straight line.
    return {{"closed", true},
            {"segments", Engine::Json::array({Engine::Json::array({p(l, b), p(l, b), p(l, t), p(l, t)}),
                                              Engine::Json::array({p(l, t), p(l, t), p(r, t), p(r, t)}),
                                              Engine::Json::array({p(r, t), p(r, t), p(r, b), p(r, b)}),
                                              Engine::Json::array({p(r, b), p(r, b), p(l, b), p(l, b)})})}};
}

inline Engine::Json Stage(const std::vector<Square>& squares) {
    Engine::Json segments = Engine::Json::array();
    for (size_t i = 0; i < squares.size(); ++i) {
        const Square& s = squares[i];
        Engine::Json patterns = Engine::Json::array();
        // Only index 1 is green, so a test can tell that pick from the other four.
        for (int k = 0; k < 5; ++k) patterns.push_back({{"color", k == 1 ? "#00FF00" : "#FF0000"}});
        segments.push_back({{"name", "Segment_" + std::to_string(i + 1)},
                            {"outline", Engine::Json::array({SquareOutline(s)})},
                            {"patterns", patterns},
                            {"pencilAppearPos", Engine::Json::array({s.x, s.y, 0})},
                            {"ratioToFill", s.ratioToFill}});
    }
    return {{"name", "Test"}, {"coverPixelsPerUnit", 20}, {"segments", segments}};
}

// Instantiates the stage (creation hooks run inside).
inline GameManager* Instantiate(const Engine::Json& json) {
    auto format = StageFormat::Parse(json, "Stage_Test");
    // JSON that doesn't parse gives null, so callers have to check the result.
    if (!format) return nullptr;
    std::shared_ptr<const StageBuilder::Assets> assets = StageBuilder::Prepare(std::move(*format));
    Engine::Prefab prefab;
    prefab.name = "Stage_Test";
    // The lambda holds its own share of the assets, so they live as long as the prefab's build
    // function.
    prefab.build = [assets](Engine::Transform* parent) { return StageBuilder::Build(*assets, parent); };
    return Engine::Instantiate<GameManager>(prefab);
}

}  // namespace StageTestKit
