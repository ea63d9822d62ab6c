// The shipped stage content: every stage loads, passes validation and can be coloured to its
// threshold; every level of the level table has its template and its data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/WorldSpacePaintObject.h"
#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageBuilder.h"
#include "gameplay/stages/StageConfig.h"
#include "gameplay/stages/StageData.h"
#include "gameplay/stages/StageFormat.h"
#include "gameplay/stages/StageResources.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

constexpr int kStages = 45;

std::string Path(const char* folder, int n) { return std::string(folder) + "/Stage_" + std::to_string(n); }

class StageContentTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterStageResources();
    }
};

TEST_F(StageContentTest, EveryStageLoadsValidAndDistinct) {
    EXPECT_FALSE(log.Contains(LogType::Error, "StageFormat")) << "a shipped stage fails validation";
    std::set<std::string> pictures;
    for (int n = 1; n <= kStages; ++n) {
        SCOPED_TRACE(n);
        auto text = Resources::LoadText(Path("StagePrefabs", n));
        ASSERT_TRUE(text);
        auto format = StageFormat::Parse(text->text, "Stage_" + std::to_string(n));
        ASSERT_TRUE(format);
        EXPECT_TRUE(pictures.insert(format->name).second) << format->name << " appears twice";
        EXPECT_GE(format->lines.size(), 2u);
        EXPECT_LE(format->lines.size(), 8u);
        EXPECT_GE(format->segments.size(), 1u);
        EXPECT_LE(format->segments.size(), 6u);

        auto prefab = Resources::Load<Prefab>(Path("StagePrefabs", n));
        ASSERT_TRUE(prefab);
        auto* gm = Instantiate<GameManager>(*prefab);
        ASSERT_TRUE(gm);
        ASSERT_EQ(gm->LinePaths().size(), format->lines.size());
        for (LinePath* line : gm->LinePaths()) {
            ASSERT_TRUE(line->Path() && line->SubPath() && line->ObjectForPaint);
            EXPECT_EQ(line->StartPoint(), line->Path()->GetPointAtTime(0));
            EXPECT_TRUE(line->ObjectForPaint->gameObject()->GetComponent<SpriteRenderer>());
        }
        ASSERT_EQ(gm->SegmentFillColors().size(), format->segments.size());
        for (SegmentFillTexture* seg : gm->SegmentFillColors())
            EXPECT_EQ(seg->Patterns().size(), static_cast<size_t>(StageFormat::PaletteSize));

        auto data = Resources::Load<StageData>(Path("StageDatas", n));
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->OrderText().empty());
        Object::Destroy(gm->gameObject());
        Frames(1);
    }
    EXPECT_FALSE(StageData::_allClients.empty());
}

TEST_F(StageContentTest, EveryLevelOfTheTableHasItsContent) {
    StageConfig config = StageConfig::Load();
    for (int level = 1; level <= kStages; ++level) {
        int content = config.DisplayIdFor(level);
        EXPECT_TRUE(Resources::Load<Prefab>(Path("StagePrefabs", content))) << "level " << level;
        EXPECT_TRUE(Resources::Load<StageData>(Path("StageDatas", content))) << "level " << level;
    }
}

// The pencil sweeping the segment row by row reaches the fill threshold, so the cover lies
// where the pencil paints and every segment can be completed.
TEST_F(StageContentTest, EverySegmentCanBeFilledByThePencil) {
    for (int n = 1; n <= kStages; ++n) {
        SCOPED_TRACE(n);
        auto* gm = Instantiate<GameManager>(*Resources::Load<Prefab>(Path("StagePrefabs", n)));
        ASSERT_TRUE(gm);
        Frames(1);
        for (SegmentFillTexture* seg : gm->SegmentFillColors()) {
            SCOPED_TRACE(seg->gameObject()->name());
            seg->ActiveSegment();
            seg->ActiveFillTexture(seg->Patterns()[0]);
            PaintManager* pm = seg->paintManager();
            auto* paint = WorldSpacePaintObject::Of(pm);
            const Rect area = pm->mapping().worldRect;
            const float step = 0.5f;
            for (float y = area.yMin(); y <= area.yMax(); y += step) {
                for (float x = area.xMin(); x <= area.xMax(); x += step) paint->MyOnMouseButton({x, y, 0}, 1.0f);
                pm->Render();
                paint->FinishPainting();
            }
            EXPECT_TRUE(RunUntil([&] { return seg->IsDone(); }, 200));
        }
        Object::Destroy(gm->gameObject());
        Frames(1);
    }
}

// The paint-here ring of every segment lies inside its segment, small ones included, so the
// nose or the window it marks still shows around it.
TEST_F(StageContentTest, EveryPaintHereRingFitsInsideItsSegment) {
    for (int n = 1; n <= kStages; ++n) {
        SCOPED_TRACE(n);
        auto format =
            StageFormat::Parse(Resources::LoadText(Path("StagePrefabs", n))->text, "Stage_" + std::to_string(n));
        auto* gm = Instantiate<GameManager>(*Resources::Load<Prefab>(Path("StagePrefabs", n)));
        ASSERT_TRUE(format && gm);
        const auto& segments = gm->SegmentFillColors();
        ASSERT_EQ(segments.size(), format->segments.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(segments[i]->gameObject()->name());
            GameObject* ring = segments[i]->NotiPaint();
            ASSERT_TRUE(ring);
            const Vector3 c = ring->transform()->position();
            const float radius = StageBuilder::PaintHintRadius * ring->transform()->localScale().x;
            float room = INFINITY;
            for (const auto& loop : StageFormat::Flatten(format->segments[i].outline, 12))
                for (size_t k = 0; k < loop.size(); ++k) {
                    const Vector2 a = loop[k], b = loop[(k + 1) % loop.size()];
                    for (float t = 0; t <= 1.0f; t += 0.05f)
                        room = std::min(room, (Vector2{c.x, c.y} - (a + (b - a) * t)).magnitude());
                }
            EXPECT_LE(radius, room + 0.01f);
            EXPECT_GE(radius, 0.1f);  // still a ring a person sees
        }
        Object::Destroy(gm->gameObject());
        Frames(1);
    }
}

// What a person needs of each stage: a chosen colour that shows against the white cover, the
// same fair time to lift at every line's end, with the end marker where the pencil rests
// during it, and loops authored as closed paths. (The close-ups: closeup_test.cpp.)
TEST_F(StageContentTest, EveryStageCanBePlayedByHand) {
    constexpr float kLiftTime = 0.6f;  // tolerance / speed: the pencil rests on the end this long
    for (int n = 1; n <= kStages; ++n) {
        SCOPED_TRACE(n);
        auto format =
            StageFormat::Parse(Resources::LoadText(Path("StagePrefabs", n))->text, "Stage_" + std::to_string(n));
        ASSERT_TRUE(format);
        for (const auto& line : format->lines) {
            SCOPED_TRACE(line.name);
            EXPECT_GE(line.deltaEndDistance / line.followSpeed, kLiftTime);
            // The end counts as reached at the length less the tolerance: the pencil is on the
            // end point (the end marker) from then on, and the overshoot takes it further away.
            const float length = line.path.length();
            const Vector3 end = line.path.GetPointAtDistance(length, EndOfPathInstruction::Stop);
            const Vector3 reached =
                line.path.GetPointAtDistance(length - line.deltaEndDistance, EndOfPathInstruction::Stop);
            EXPECT_LT((reached - end).magnitude(), 0.08f);
            EXPECT_GT(line.subPath.length(), line.deltaEndDistance);
            const auto& segs = line.path.segments();
            const bool loop = (segs.front().p0 - segs.back().p3).magnitude() < 1e-3f;
            EXPECT_EQ(line.path.isClosed(), loop);
        }
        for (const auto& seg : format->segments) {
            SCOPED_TRACE(seg.name);
            for (const auto& p : seg.patterns) {
                const float d = std::sqrt((1 - p.color.r) * (1 - p.color.r) + (1 - p.color.g) * (1 - p.color.g) +
                                          (1 - p.color.b) * (1 - p.color.b));
                EXPECT_GE(d, 0.3f) << "too close to the white cover";
            }
        }
    }
}

// A stage that could never be completed is refused at load: its template does not exist. Stages
// are read only when asked for, so registering costs nothing and logs nothing.
TEST_F(StageContentTest, StageWithNeitherLinesNorSegmentsIsRefusedWhenLoaded) {
    namespace fs = std::filesystem;
    const fs::path saved = Resources::root();
    const fs::path root = fs::path(dataDir) / "assets";
    fs::create_directories(root / "StagePrefabs");
    std::ofstream(root / "StagePrefabs" / "Stage_99.json") << R"({"name": "Nothing", "lines": [], "segments": []})";
    Resources::SetRoot(root);
    RegisterStageResources();
    Resources::SetRoot(saved);
    EXPECT_FALSE(log.Contains("Stage_99"));
    EXPECT_FALSE(Resources::Load<Prefab>("StagePrefabs/Stage_99"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Stage_99: has neither lines nor segments"));
}

}  // namespace
