#include <gtest/gtest.h>

#include "platform/paint.h"
#include "platform/render.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(c);
    return t;
}

class PaintManagerTest : public EngineTest {
protected:
    // A 100 x 50 surface at 100 pixels per unit, centred on (1, 2): world x 0.5..1.5, y 1.75..2.25.
    PaintManager* MakeSurface(std::shared_ptr<Texture2D> source = nullptr) {
        auto* go = GameObject::Create("Surface");
        go->transform()->SetPosition({1, 2, 0});
        auto* pm = go->AddComponent<PaintManager>();
        pm->width = 100;
        pm->height = 50;
        pm->sourceTexture = std::move(source);
        pm->brush.size = 1;
        pm->brush.pixelSize = 6;
        pm->brush.color = Color::black();
        // Screen pixels are world units x 100 in this test's camera.
        pm->screenToWorld = [](Vector2 s) { return Vector3{s.x / 100, s.y / 100, 0}; };
        return pm;
    }
    static Color32 At(PaintManager* pm, int x, int y) { return pm->result()->GetPixel32(x, y); }
};

}  // namespace

TEST_F(PaintManagerTest, InitSeedsOneLayerFromTheSourceOnce) {
    auto* pm = MakeSurface(Solid(10, 5, {255, 255, 255, 255}));
    pm->Init();
    pm->Init();
    ASSERT_EQ(pm->layerCount(), 1);
    EXPECT_EQ(pm->currentLayerIndex(), 0);
    // The source is scaled to the surface and kept as the layer's source.
    EXPECT_EQ(pm->currentLayer()->texture->width(), 100);
    ASSERT_TRUE(pm->currentLayer()->source);
    EXPECT_EQ(pm->currentLayer()->source->width(), 100);
    EXPECT_EQ(At(pm, 99, 49), (Color32{255, 255, 255, 255}));
}

TEST_F(PaintManagerTest, LayersAreAddedOnTopAndRemovedByIndexOrReference) {
    auto* pm = MakeSurface(Solid(100, 50, {255, 0, 0, 255}));
    pm->Init();
    auto named = pm->AddLayer("layer");
    EXPECT_EQ(named->name, "layer");
    EXPECT_EQ(pm->currentLayer(), named);
    auto unnamed = pm->AddLayer();
    EXPECT_FALSE(unnamed->name.empty());
    EXPECT_NE(unnamed->name, named->name);
    EXPECT_EQ(pm->layerCount(), 3);

    // Removing below the current layer keeps the same layer current.
    ASSERT_TRUE(pm->RemoveLayer(0));
    EXPECT_EQ(pm->currentLayer(), unnamed);
    // Removing the current layer makes the top one current.
    ASSERT_TRUE(pm->RemoveLayer(unnamed));
    EXPECT_EQ(pm->currentLayer(), named);
    EXPECT_FALSE(pm->RemoveLayer(unnamed));
    EXPECT_FALSE(pm->RemoveLayer(5));
    EXPECT_FALSE(pm->RemoveLayer(-1));
    EXPECT_TRUE(log.Contains(LogType::Warning, "PaintManager"));

    // The red seeded layer is gone from the result once rendered.
    pm->Render();
    EXPECT_EQ(At(pm, 50, 25), (Color32{}));

    // A layer seeded from a texture, and painting going to it.
    pm->AddLayer("cover", Solid(100, 50, {0, 255, 0, 255}));
    pm->paintObject()->DrawPoint({50, 25});
    pm->Render();
    EXPECT_EQ(At(pm, 50, 25), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(pm, 5, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(PaintManagerTest, MapsWorldAndScreenPositionsThroughItsObject) {
    auto* pm = MakeSurface();
    auto t = pm->WorldToTexture({1, 2, 0});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, 50, 1e-3f);
    EXPECT_NEAR(t->y, 25, 1e-3f);
    t = pm->WorldToTexture({0.5f, 1.75f, 0});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, 0, 1e-3f);
    EXPECT_NEAR(t->y, 0, 1e-3f);
    EXPECT_FALSE(pm->WorldToTexture({1.5f, 2, 0}));
    EXPECT_FALSE(pm->WorldToTexture({1, 1.7f, 0}));

    // Scaling the object scales the surface in the world.
    pm->transform()->SetLocalScale({2, 2, 1});
    t = pm->WorldToTexture({1.999f, 2.499f, 0});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, 99.95f, 0.01f);
    EXPECT_NEAR(t->y, 49.95f, 0.01f);
    EXPECT_FALSE(pm->WorldToTexture({2, 2, 0}));

    t = pm->ScreenToTexture({100, 200});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, 50, 1e-3f);
    pm->screenToWorld = nullptr;  // no kit-wide default either, nor a main camera
    EXPECT_FALSE(pm->ScreenToTexture({100, 200}));

    // Then the main camera maps the screen: its centre looks at the surface's centre.
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({1, 2, -10});
    auto* cam = camGo->AddComponent<Camera>();
    Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
    t = pm->ScreenToTexture({centre.x, centre.y});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, 50, 0.1f);
    EXPECT_NEAR(t->y, 25, 0.1f);
}

TEST_F(PaintManagerTest, PointerStepsPaintAStrokeOnTheNextFrame) {
    auto* pm = MakeSurface();
    Frames(1);  // Start initialises the surface
    PaintObject* po = pm->paintObject();
    uint64_t version = pm->result()->version();

    // Screen (60, 200) is world (0.6, 2): texture (10, 25); (140, 200) is texture (90, 25).
    EXPECT_TRUE(po->OnMouseButton({60, 200}));
    EXPECT_TRUE(po->OnMouseButton({140, 200}));
    EXPECT_FALSE(po->OnMouseButton({500, 500}));  // off the surface
    EXPECT_FALSE(po->inBounds);
    EXPECT_EQ(At(pm, 50, 25).a, 0);  // nothing drawn before the render
    Frames(1);
    EXPECT_GT(pm->result()->version(), version);
    for (int x = 10; x <= 90; x += 10) EXPECT_EQ(At(pm, x, 25), (Color32{0, 0, 0, 255})) << x;

    // Ending the stroke: the next point starts a new one instead of joining on.
    po->SetPainting(false);
    po->OnMouseButton({100, 190});  // texture (50, 15)
    po->OnMouseButton({100, 180});  // texture (50, 5)
    Frames(1);
    EXPECT_EQ(At(pm, 50, 10).a, 255);
    EXPECT_EQ(At(pm, 70, 15).a, 0);  // no line from (90, 25) to (50, 15)

    // Input off or the object inactive: steps are ignored.
    po->processInput = false;
    EXPECT_FALSE(po->OnMouseButton({100, 200}));
    po->processInput = true;
    pm->gameObject()->SetActive(false);
    EXPECT_FALSE(po->OnMouseButton({100, 200}));
}

TEST_F(PaintManagerTest, StagedPolylineSpreadsTwoSizesOverItsLength) {
    auto* pm = MakeSurface();
    pm->Init();
    PaintObject* po = pm->paintObject();
    // Two sizes for three points: from 1 x 6 px at the first point to 4 x 6 px at the last.
    po->SetPainting(true);
    po->pendingLine.positions = {{10, 25}, {50, 25}, {90, 25}};
    po->pendingLine.brushSizes = {1, 4};
    po->isRendered = false;
    pm->Render();
    auto height = [&](int x) {
        int n = 0;
        for (int y = 0; y < 50; ++y) n += At(pm, x, y).a >= 128;
        return n;
    };
    EXPECT_NEAR(height(10), 6, 1);
    EXPECT_NEAR(height(50), 15, 1);
    EXPECT_NEAR(height(90), 24, 1);
    // Once drawn, only the last point stays behind for the stroke to join on to.
    EXPECT_EQ(po->pendingLine.positions.size(), 1u);
    EXPECT_NEAR(po->pendingLine.brushSizes.at(0), 4.0f, 1e-5f);
    EXPECT_TRUE(po->isRendered);
}

TEST_F(PaintManagerTest, EraseAndFillActOnTheCurrentLayer) {
    auto* pm = MakeSurface(Solid(100, 50, {255, 255, 255, 255}));
    pm->Init();
    pm->brush.mode = PaintMode::Erase;
    pm->paintObject()->DrawPoint({20, 20});
    pm->paintObject()->FinishPainting();
    EXPECT_EQ(At(pm, 20, 20), (Color32{255, 255, 255, 0}));
    EXPECT_EQ(At(pm, 60, 20), (Color32{255, 255, 255, 255}));

    pm->FillWithColor(Color::clear());
    pm->Render();
    EXPECT_EQ(At(pm, 60, 20), (Color32{}));

    Texture2D pattern(2, 1);
    pattern.SetPixel32(0, 0, {1, 2, 3, 255});
    pattern.SetPixel32(1, 0, {4, 5, 6, 255});
    pm->FillWithTexture(pattern);
    pm->Render();
    EXPECT_EQ(At(pm, 60, 20), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(At(pm, 61, 20), (Color32{4, 5, 6, 255}));
}

TEST_F(PaintManagerTest, AverageColourIsReportedFirstAtOnceThenAboutEverySecondWhilePainting) {
    // The cover: white inside a left half, transparent outside it.
    auto cover = Solid(100, 50, {255, 255, 255, 255});
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) cover->SetPixel32(x, y, {0, 0, 0, 0});
    auto* pm = MakeSurface(cover);
    pm->brush.mode = PaintMode::Erase;
    pm->brush.pixelSize = 200;  // one dab erases everything
    pm->Init();

    auto* calc = pm->gameObject()->AddComponent<AverageColorCalculator>();
    calc->paintManager = pm;
    std::vector<Color> reports;
    calc->OnAverageColorCalculated.Add([&](Color c) { reports.push_back(c); });

    Frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].a, 1.0f, 1e-4f);  // the transparent half is not counted

    Frames(120);  // two seconds, nothing painted: nothing new to report
    EXPECT_EQ(reports.size(), 1u);

    pm->paintObject()->DrawPoint({50, 25});
    pm->Render();
    Frames(1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[1].a, 0.0f, 1e-4f);  // erased pixels count, with alpha 0
    EXPECT_NEAR(reports[1].r, 1.0f, 1e-4f);

    // Painting every frame for two seconds: a report about each second.
    pm->brush.mode = PaintMode::Paint;
    pm->brush.pixelSize = 4;
    for (int i = 0; i < 120; ++i) {
        pm->paintObject()->DrawPoint({static_cast<float>(i % 50), 10});
        Frames(1);
    }
    EXPECT_GE(reports.size(), 3u);
    EXPECT_LE(reports.size(), 4u);
}
