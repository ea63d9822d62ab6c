// Validation of stage files: each fault is refused and named with its stage and item.
#include <gtest/gtest.h>

#include "gameplay/stages/StageFormat.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// A small valid stage: one straight line inside its surface, one square segment.
Json ValidStage() {
    // The fault cases each spoil this stage, so the rest of it has to stay valid. The 6 x 6
    // surface spans -3 to 3 on both axes, which holds the line from -2 to 2 and its overshoot up
    // to 2.9. The control points of each piece lie on one straight line, so lengths are easy to
    // work out by hand. The five patterns fill the palette and cover both ways of writing a
    // colour, hex text and a number array.
    return Json::parse(R"({
      "name": "Square",
      "lineSurface": {"center": [0, 0], "size": [6, 6], "pixelsPerUnit": 32},
      "lines": [{"name": "Line_1",
                 "path": [[[-2, 0], [-1, 0], [1, 0], [2, 0]]],
                 "subPath": [[[2, 0], [2.3, 0], [2.6, 0], [2.9, 0]]],
                 "deltaEndDistance": 0.5, "followSpeed": 2.5, "dotsDetail": 0.3}],
      "segments": [{"name": "Segment_1",
                    "outline": [{"closed": true, "segments": [[[-1, -1], [-1, 0], [-1, 0], [-1, 1]],
                                                                [[-1, 1], [0, 1], [0, 1], [1, 1]],
                                                                [[1, 1], [1, 0], [1, 0], [1, -1]],
                                                                [[1, -1], [0, -1], [0, -1], [-1, -1]]]}],
                    "patterns": [{"color": "#FF0000"}, {"color": "#00FF00"}, {"color": "#0000FF"},
                                 {"color": "#FFFFFF", "texture": "FillTextures/Texture_01", "showFreeIcon": true},
                                 {"color": [1, 1, 0, 1], "requireAd2Unlock": true}],
                    "pencilAppearPos": [0, 0, 0], "ratioToFill": 0.8}]
    })");
}

// The list made of `count` copies of its first item.
void Repeat(Json& list, size_t count) {
    // The first item is copied before the list is replaced; a reference into the old list would be
    // left dangling. The list must not be empty.
    const Json first = list[0];
    list = Json::array();
    for (size_t i = 0; i < count; ++i) list.push_back(first);
}

class StageFormatTest : public EngineTesting::EngineTest {};

TEST_F(StageFormatTest, ValidStageKeepsEveryValue) {
    auto stage = StageFormat::Parse(ValidStage(), "Stage_90");
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->lines.size(), 1u);
    // The straight piece from (-2, 0) to (2, 0) is 4 units long.
    EXPECT_FLOAT_EQ(stage->lines[0].path.length(), 4.0f);
    EXPECT_FLOAT_EQ(stage->lines[0].followSpeed, 2.5f);
    EXPECT_FLOAT_EQ(stage->lines[0].signalO, 1.5f);  // default marker scales
    ASSERT_EQ(stage->segments.size(), 1u);
    const auto& seg = stage->segments[0];
    ASSERT_EQ(seg.patterns.size(), static_cast<size_t>(StageFormat::PaletteSize));
    EXPECT_EQ(seg.patterns[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(seg.patterns[3].texture, "FillTextures/Texture_01");
    EXPECT_TRUE(seg.patterns[3].showFreeIcon);
    EXPECT_TRUE(seg.patterns[4].requireAd2Unlock);
    // The JSON does not set canShowAd, so this is the default.
    EXPECT_TRUE(seg.canShowAd);
    // This keeps the fault cases meaningful: the unspoiled stage logs no format error, so an error
    // there comes from the spoiled value.
    EXPECT_FALSE(log.Contains(LogType::Error, "StageFormat"));
}

struct Fault {
    const char* what;
    // Changes a freshly built valid stage in place, so no fault carries over into another case.
    std::function<void(Json&)> spoil;
    const char* message;  // part of the error line
};

class StageFaultTest : public StageFormatTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(StageFaultTest, IsRefusedWithAnErrorNamingStageAndItem) {
    Json stage = ValidStage();
    GetParam().spoil(stage);
    EXPECT_FALSE(StageFormat::Parse(stage, "Stage_90"));
    bool named = false;
    // Stage name and message must stand in the same error line; finding them in two separate lines
    // does not count.
    for (const auto& line : log.lines())
        if (line.type == LogType::Error && line.text.find("Stage_90") != std::string::npos &&
            line.text.find(GetParam().message) != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << GetParam().what;
}

// Messages count lines and segments from 1, while the JSON indices here start at 0. Where a value
// could break several rules, the expected text pins the one that has to be reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, StageFaultTest,
    ::testing::Values(
        Fault{"no lines, no segments",
              [](Json& j) {
                  // Both lists have to be emptied, since a stage with only one of them is
                  // accepted.
                  j["lines"] = Json::array();
                  j["segments"] = Json::array();
              },
              "neither lines nor segments"},
        Fault{"empty path", [](Json& j) { j["lines"][0]["path"] = Json::array(); }, "line 1 \"Line_1\": path is empty"},
        Fault{"missing overshoot", [](Json& j) { j["lines"][0].erase("subPath"); }, "subPath is missing"},
        Fault{"too fast for the tolerance", [](Json& j) { j["lines"][0]["followSpeed"] = 30.0; },
              "passes the end tolerance"},
        Fault{"no dot spacing", [](Json& j) { j["lines"][0]["dotsDetail"] = 0; }, "dotsDetail"},
        Fault{"path off its surface",
              [](Json& j) {
                  // A 3 x 3 surface around the origin reaches only 1.5 each way, while the path
                  // runs out to 2.
                  j["lineSurface"]["size"] = Json::array({3, 3});
              },
              "path leaves its paint surface"},
        Fault{"four patterns", [](Json& j) { j["segments"][0]["patterns"].erase(4); },
              "segment 1 \"Segment_1\": has 4 patterns, the palette has 5 slots"},
        Fault{"ratio above 1", [](Json& j) { j["segments"][0]["ratioToFill"] = 1.2; }, "outside 0..1"},
        Fault{"ratio below 0", [](Json& j) { j["segments"][0]["ratioToFill"] = -0.1; }, "outside 0..1"},
        Fault{"open outline", [](Json& j) { j["segments"][0]["outline"][0]["closed"] = false; }, "not closed"},
        Fault{"pencil enters outside",
              [](Json& j) {
                  // The square outline ends at x = 1, so x = 3 is outside it although the
                  // coordinate itself is of ordinary size.
                  j["segments"][0]["pencilAppearPos"] = Json::array({3, 0, 0});
              },
              "pencilAppearPos lies outside"},
        Fault{"bad colour", [](Json& j) { j["segments"][0]["patterns"][1]["color"] = "green"; }, "is not #RRGGBB"},
        // Sizes and densities that would allocate or walk without end.
        Fault{"dense cover", [](Json& j) { j["coverPixelsPerUnit"] = 1e5; }, "coverPixelsPerUnit is outside"},
        Fault{"cover denser than its bound", [](Json& j) { j["coverPixelsPerUnit"] = 500; },
              "coverPixelsPerUnit must be at least 1 and at most"},
        Fault{"cover density past int", [](Json& j) { j["coverPixelsPerUnit"] = 1e12; }, "coverPixelsPerUnit"},
        Fault{"cover wider than its bound",
              [](Json& j) {
                  // A density of 250 is not what gets refused here. Scaling the outline by 9 makes
                  // the square 18 units wide, and 18 * 250 = 4500 pixels is what goes over the
                  // bound.
                  j["coverPixelsPerUnit"] = 250;
                  for (Json& segment : j["segments"][0]["outline"][0]["segments"])
                      for (Json& point : segment)
                          for (Json& c : point) c = c.get<double>() * 9;
              },
              "segment 1 \"Segment_1\": outline of"},
        Fault{"dense line surface", [](Json& j) { j["lineSurface"]["pixelsPerUnit"] = 1e5; },
              "lineSurface: pixelsPerUnit is outside"},
        Fault{"line surface denser than its bound", [](Json& j) { j["lineSurface"]["pixelsPerUnit"] = 300; },
              "lineSurface: surface pixelsPerUnit must be at least 1 and at most"},
        Fault{"huge line surface",
              [](Json& j) {
                  // At the stage's 32 pixels per unit, 900 units make 28800 pixels a side, far
                  // over 4096.
                  j["lineSurface"]["size"] = Json::array({900, 900});
              },
              "wider than 4096 pixels"},
        Fault{"dots too fine", [](Json& j) { j["lines"][0]["dotsDetail"] = 1e-30; }, "line 1 \"Line_1\": dotsDetail"},
        Fault{"path too long",
              [](Json& j) { j["lines"][0]["path"] = Json::parse("[[[-2, 0], [-1, 4e6], [1, 4e6], [2, 0]]]"); },
              "path has a coordinate outside"},
        Fault{"path beyond float", [](Json& j) { j["lines"][0]["path"][0][0][0] = 1e39; },
              "path has a coordinate outside"},
        Fault{"pencil never arrives", [](Json& j) { j["lines"][0]["followSpeed"] = 1e-30; },
              "followSpeed must be at least"},
        Fault{"far camera",
              [](Json& j) {
                  // 1e38 still fits in a float, so only a range check can catch it. The camera
                  // size of 1e39 further down covers a value that no float can hold.
                  j["lines"][0]["camPos"] = Json::array({1e38, 0, -10});
              },
              "camPos has a coordinate outside"},
        Fault{"huge camera", [](Json& j) { j["segments"][0]["camSize"] = 1e38; },
              "segment 1 \"Segment_1\": camSize is outside"},
        Fault{"camera beyond float", [](Json& j) { j["lines"][0]["camSize"] = 1e39; }, "camSize is outside"},
        Fault{"far pencil",
              [](Json& j) {
                  // This point is also outside the outline, but the expected text is that of the
                  // coordinate bound, unlike the case with x = 3.
                  j["segments"][0]["pencilAppearPos"] = Json::array({0, -1e38, 0});
              },
              "pencilAppearPos has a coordinate outside"},
        Fault{"far praise",
              [](Json& j) {
                  // The valid stage has no praiseLocalPos; this case adds the field, so an
                  // optional value is range checked once it is present.
                  j["segments"][0]["praiseLocalPos"] = Json::array({1e30, 0});
              },
              "praiseLocalPos has a coordinate outside"},
        // Items each within their bounds that together cost more than a stage may.
        Fault{"cover too thin to sweep", [](Json& j) { j["coverPixelsPerUnit"] = 1e-30; },
              "coverPixelsPerUnit must be at least 1"},
        Fault{"line surface too thin", [](Json& j) { j["lineSurface"]["pixelsPerUnit"] = 0.01; },
              "surface pixelsPerUnit must be at least 1"},
        Fault{"thousands of lines", [](Json& j) { Repeat(j["lines"], 5000); }, "has 5000 lines, more than the 100"},
        Fault{"thousands of segments", [](Json& j) { Repeat(j["segments"], 3000); },
              "has 3000 segments, more than the 100"},
        Fault{"many dense surfaces",
              [](Json& j) {
                  // Each surface is 6 * 128 = 768 pixels a side, well within 4096. Ninety of them
                  // make about 53 million pixels, so only the total over the stage is too large.
                  j["lineSurface"]["pixelsPerUnit"] = 128;
                  // Ninety copies stay below the limit of 100 lines, so the line count is not what
                  // refuses the stage.
                  Repeat(j["lines"], 90);
              },
              "pixels of paint surfaces and covers, more than"},
        Fault{"many fine dots",
              [](Json& j) {
                  // A 4-unit path at this spacing has about 40000 dots, and 90 such lines have
                  // about 3.6 million. The sum is refused here, not the spacing of a single line.
                  j["lines"][0]["dotsDetail"] = 0.0001;
                  Repeat(j["lines"], 90);
              },
              "dots along its lines, more than"}));

// A path may be long as long as it stays on its surface; past the length bound it is refused
// before it is walked.
TEST_F(StageFormatTest, PathLongerThanTheBoundIsRefusedBeforeItIsWalked) {
    Json stage = ValidStage();
    Json segments = Json::array();
    // Each piece crosses the surface between (2, -2) and (-2, 2), about 5.66 units, so 2000 of
    // them make about 11300 units. No point leaves the 6 x 6 surface, which leaves the length as
    // the reason for refusal.
    for (int i = 0; i < 2000; ++i) {
        const double x = i % 2 == 0 ? -2.0 : 2.0, y = i % 2 == 0 ? 2.0 : -2.0;
        segments.push_back(
            Json::array({Json::array({-x, -y}), Json::array({0, 0}), Json::array({0, 0}), Json::array({x, y})}));
        // Each piece starts at the exact end point of the one before, so the path has no gaps; the
        // first piece has no predecessor and keeps its own start.
        segments.back()[0] = i == 0 ? Json::array({-x, -y}) : segments[i - 1][3];
    }
    stage["lines"][0]["path"] = segments;
    EXPECT_FALSE(StageFormat::Parse(stage, "Stage_95"));
    // The message is checked in two parts, on either side of the measured length, so the test does
    // not depend on how that number is computed or printed.
    EXPECT_TRUE(log.Contains(LogType::Error, "Stage_95 line 1 \"Line_1\": path is"));
    EXPECT_TRUE(log.Contains(LogType::Error, "units long, more than"));
}

TEST_F(StageFormatTest, StageWithOnlySegmentsOrOnlyLinesIsAccepted) {
    Json onlySegments = ValidStage();
    // One half uses an empty array and the other removes the key altogether; both count as having
    // none of that kind.
    onlySegments["lines"] = Json::array();
    EXPECT_TRUE(StageFormat::Parse(onlySegments, "Stage_91"));
    Json onlyLines = ValidStage();
    onlyLines.erase("segments");
    EXPECT_TRUE(StageFormat::Parse(onlyLines, "Stage_92"));
}

TEST_F(StageFormatTest, TextThatIsNotJsonIsRefused) {
    // The text breaks off inside the array. Passing a std::string hands over raw text to be
    // parsed, where the other tests pass a Json value that is already built.
    EXPECT_FALSE(StageFormat::Parse(std::string("{\"lines\": ["), "Stage_93"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Stage_93"));
    // Clears the first error so that the checks below can only be met by the second text.
    log.Clear();
    // The brackets balance, so depth alone is the fault. Handling 100000 levels by recursion could
    // exhaust the stack, so the text has to be refused with an error at a depth limit.
    const std::string deep = "{\"lines\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(StageFormat::Parse(deep, "Stage_94"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Stage_94"));
    EXPECT_TRUE(log.Contains(LogType::Error, "nested deeper than"));
}

}  // namespace
