// The traced ink of a shipped stage shows on screen where it was painted: each point of a line,
// painted through the line's own surface (wider than the screen), is drawn in ink at that
// point's screen position, the same place the segment covers are drawn for it.
#include <gtest/gtest.h>

#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/WorldSpacePaintObject.h"
#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageResources.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class LineCoverAlignmentTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterStageResources();
    }
};

TEST_F(LineCoverAlignmentTest, InkIsDrawnWhereThePathRuns) {
    // The game's view of a whole stage: about 123 screen pixels per world unit.
    Camera* cam = UiScene::MakeCamera("Main Camera", {0, 0, -10}, 7.8f, 0, Color::white());
    for (int n : {1, 12, 30}) {
        SCOPED_TRACE(n);
        auto* gm = Instantiate<GameManager>(*Resources::Load<Prefab>("StagePrefabs/Stage_" + std::to_string(n)));
        ASSERT_TRUE(gm);
        gm->transform()->Find("Segments")->gameObject()->SetActive(false);
        Frames(1);
        std::vector<Vector3> painted;
        for (LinePath* line : gm->LinePaths()) {
            auto* paint = WorldSpacePaintObject::Of(line->ObjectForPaint.get());
            for (int i = 0; i <= 20; ++i) {
                const Vector3 p = line->Path()->GetPointAtTime(i / 20.0f, EndOfPathInstruction::Stop);
                paint->MyOnMouseButton(p, 1.0f);
                painted.push_back(p);
            }
            paint->FinishPainting();
            line->ObjectForPaint->Render();
        }
        auto shot = RenderKit::Capture();
        ASSERT_TRUE(shot);
        for (Vector3 p : painted) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
            if (x < 0 || y < 0 || x >= shot->width() || y >= shot->height()) continue;
            SCOPED_TRACE(testing::Message() << "world (" << p.x << ", " << p.y << ")");
            EXPECT_LT(shot->GetPixel32(x, y).r, 100) << "no ink at screen (" << x << ", " << y << ")";
        }
        Object::Destroy(gm->gameObject());
        Frames(1);
    }
}

}  // namespace
