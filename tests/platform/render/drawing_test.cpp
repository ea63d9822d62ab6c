/*
 * Draws small scenes and checks the colours that reach the screen: sorting, culling, clearing,
 * masks, fills, lines, particles, large sprites and pictures loaded from files. A test builds its
 * scene under the camera made in SetUp, and Pixel captures the screen once and answers from that
 * picture, which Near compares with the expected colour. Because the picture is kept, a test that
 * changes the scene after reading a pixel has to drop it before reading again. The resource tests
 * write files and set the assets folder before restarting the engine, and one test compares whole
 * captures and their draw call counts directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Alpha is not compared, so a pixel passes on its red, green and blue alone. The tolerance leaves
// room for rounding: half grey may come back as 127 or 128.
bool Near(Color32 a, Color b, int tolerance = 3) {
    Color32 e = Color32::From(b);
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

// The side in world units is pixels / ppu: 200 pixels at 100 per unit make a square 2 units wide.
// The texture is not filled here, so the tests that expect a sprite's plain tint count on what a
// new texture holds.
std::shared_ptr<Sprite> Square(int pixels, float ppu) {
    auto tex = std::make_shared<Texture2D>(pixels, pixels);
    return Sprite::FromTexture(tex, ppu);
}

// A camera of 9.6 units half-height over the 1080 x 1920 screen: 100 pixels per world unit.
class DrawingTest : public EngineTesting::EngineTest {
protected:
    // World (x, y) seen by this camera lands at pixel (540 + 100x, 960 + 100y), with y counted
    // upwards. The pixel positions in the tests follow from this, so changing the size or position
    // here moves them all.
    void SetUp() override {
        EngineTest::SetUp();
        cam = UiScene::MakeCamera("Main Camera", {0, 0, -10}, 9.6f, 0, Color::black());
    }
    // With 100 pixels per unit in both the sprite and the camera, sizePx is also the sprite's
    // width on screen, centred on pos.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 pos, Color color, int order, int sizePx = 200) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Square(sizePx, 100);
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }
    // The first call takes the capture and later calls reuse it, so scene changes made in between
    // stay invisible until shot is reset. If a capture fails, the result is a default Color32 and
    // the next call tries again.
    Color32 Pixel(int x, int y) {
        if (!shot) shot = RenderKit::Capture();
        return shot ? shot->GetPixel32(x, y) : Color32{};
    }
    Camera* cam = nullptr;
    std::shared_ptr<Texture2D> shot;
};

// The shapes share a centre and differ in half-width: white 50, red 200, blue 250, green 300. Each
// step outwards from the middle therefore leaves the topmost one behind and shows the next below.
// The overlay canvas has the lowest order, -5, and still comes out on top, since its order does
// not rank it against what the cameras draw.
TEST_F(DrawingTest, SpritesSortByOrderThenCameraCanvasThenOverlay) {
    MakeSprite("Red", {0, 0, 0}, Color::red(), 2, 400);
    MakeSprite("Green", {0, 0, 0}, Color::green(), 1, 600);
    Canvas* onCamera = UiScene::MakeCanvas("OnCamera", 1);
    onCamera->renderMode = RenderMode::ScreenSpaceCamera;
    onCamera->worldCamera = cam;
    UiScene::MakeGraphic(onCamera->transform(), "Blue", {540, 960}, {500, 500}, Color::blue());
    Canvas* overlay = UiScene::MakeCanvas("Overlay", -5);
    UiScene::MakeGraphic(overlay->transform(), "White", {540, 960}, {100, 100}, Color::white());

    EXPECT_TRUE(Near(Pixel(540, 960), Color::white()));       // overlay above everything
    EXPECT_TRUE(Near(Pixel(540 + 150, 960), Color::red()));   // order 2 above the canvas at 1
    EXPECT_TRUE(Near(Pixel(540 + 230, 960), Color::blue()));  // canvas at 1 above the sprite at 1
    EXPECT_TRUE(Near(Pixel(540 + 280, 960), Color::green()));
    EXPECT_TRUE(Near(Pixel(540 + 320, 960), Color::black()));
}

TEST_F(DrawingTest, CullingMaskAndSecondCameraByDepth) {
    SpriteRenderer* hidden = MakeSprite("OnLayer8", {-3, 0, 0}, Color::red(), 0);
    hidden->gameObject()->SetLayer(8);
    // Clears bit 8 alone, so the main camera sees every layer but 8, while the top camera's mask
    // below has only that bit.
    cam->cullingMask = ~(1 << 8);
    auto* topGo = GameObject::Create("Top Camera");
    topGo->transform()->SetPosition({100, 0, -10});
    auto* top = topGo->AddComponent<Camera>();
    top->orthographicSize = 9.6f;
    top->depth = 1;
    // Keeps the colours the main camera has already drawn. The blue sprite at (240, 1460) would be
    // lost under a full clear.
    top->clearFlags = CameraClearFlags::Depth;
    top->cullingMask = 1 << 8;
    MakeSprite("SeenByTop", {103, 0, 0}, Color::green(), 0)->gameObject()->SetLayer(8);
    MakeSprite("SeenByMain", {-3, 5, 0}, Color::blue(), 0);

    EXPECT_TRUE(Near(Pixel(240, 960), Color::black()));  // layer 8 at x -3: main camera skips it
    EXPECT_TRUE(Near(Pixel(840, 960), Color::green()));  // the top camera draws without clearing
    EXPECT_TRUE(Near(Pixel(240, 1460), Color::blue()));
}

TEST_F(DrawingTest, FilledImageShowsItsShare) {
    Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
    Image* bar = UiScene::MakeGraphic(canvas->transform(), "Bar", {540, 960}, {400, 100}, Color::green());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The bar spans x 340 to 740, so a quarter of it ends at 440: pixel 350 is filled and 450 is
    // not.
    bar->SetFillAmount(0.25f);
    EXPECT_TRUE(Near(Pixel(350, 960), Color::green()));
    EXPECT_TRUE(Near(Pixel(450, 960), Color::black()));

    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = static_cast<int>(Image::Origin360::Top);
    bar->SetFillAmount(0.25f);  // clockwise from the top: the upper-right quarter
    // Without this, Pixel would go on answering from the horizontal fill. The new probes lie 160
    // to the side of the centre and 30 above or below it, one in each quarter except the lower
    // left.
    shot.reset();
    EXPECT_TRUE(Near(Pixel(700, 990), Color::green()));
    EXPECT_TRUE(Near(Pixel(380, 990), Color::black()));
    EXPECT_TRUE(Near(Pixel(700, 930), Color::black()));
}

TEST_F(DrawingTest, CanvasGroupAlphaAndMaskClip) {
    Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
    Image* holder = UiScene::MakeGraphic(canvas->transform(), "Holder", {540, 960}, {200, 200}, Color::black());
    holder->gameObject()->AddComponent<Mask>();
    // Placed at the middle of the 200 by 200 holder but 800 wide, so unmasked it would cover pixel
    // 700. The mask cuts it off at 640.
    UiScene::MakeGraphic(holder->transform(), "Wide", {100, 100}, {800, 100}, Color::white());
    // The group sits on the canvas and so reaches the nested image too: white at half alpha over
    // black reads as half grey.
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_TRUE(Near(Pixel(540, 960), Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(Pixel(700, 960), Color::black()));  // outside the mask
}

TEST_F(DrawingTest, LineAndParticlesDrawAndTheBurstEnds) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-4, -5, 0}, {4, -5, 0}});
    // At 100 pixels per unit the line is 20 pixels thick around y 460, from 450 to 470, so the
    // probe at 480 falls just outside.
    line->SetWidth(0.2f);
    line->SetColor(Color::yellow());
    EXPECT_TRUE(Near(Pixel(540, 460), Color::yellow()));
    EXPECT_TRUE(Near(Pixel(540, 480), Color::black()));

    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = Color::red();
    ps->startSpeed = 0;  // the dots stay at the origin while they fade
    ps->startSize = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 30);
    shot.reset();
    // Only the red channel is checked, and loosely, because the dots fade and need not match the
    // start colour exactly.
    EXPECT_GT(Pixel(540, 960).r, 200);
    Frames(70);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

// A large, finely textured sprite, on screen or reaching past its edges, shows each texel at
// its own world position: no part of it is squeezed or shifted.
TEST_F(DrawingTest, LargeSpritesKeepTheirTexelsInPlace) {
    struct Case {
        const char* name;
        float x, y, width, height;  // world units, against the 10.8 x 19.2 screen
        int texelsPerUnit;
    };
    const Case cases[] = {
        {"fine, on screen", 0, 0, 9, 10, 48},
        {"fine, past the right side", 1.5f, 0, 10, 10, 48},
        {"fine, past the left side and the top", -1.5f, 6, 10, 10, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Red stripes 0.1 unit wide from each whole world x, white elsewhere.
        const int tw = static_cast<int>(c.width * c.texelsPerUnit), th = static_cast<int>(c.height * c.texelsPerUnit);
        auto tex = std::make_shared<Texture2D>(tw, th);
        tex->Fill({255, 255, 255, 255});
        std::vector<int> stripes;
        const float left = c.x - c.width / 2;
        // The bound keeps whole stripes inside the texture, so SetPixel32 gets no column past its
        // right side. For the second case left is -3.5 and k runs from -3 to 6; stripe -3 fills
        // texels 24 to 28, since 0.5 * 48 = 24 and 0.6 * 48 rounds to 29.
        for (int k = static_cast<int>(std::ceil(left)); k + 0.1f < left + c.width; ++k) {
            const int from = static_cast<int>(std::lround((k - left) * c.texelsPerUnit));
            const int to = static_cast<int>(std::lround((k + 0.1f - left) * c.texelsPerUnit));
            for (int y = 0; y < th; ++y)
                for (int x = from; x < to; ++x) tex->SetPixel32(x, y, {255, 0, 0, 255});
            stripes.push_back(k);
        }
        // Point filtering keeps the stripe edges sharp, with no pink blend of red and white near
        // the probes.
        tex->filterMode = FilterMode::Point;
        tex->Apply();
        auto* go = GameObject::Create(c.name);
        go->transform()->SetPosition({c.x, c.y, 0});
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(tex, static_cast<float>(c.texelsPerUnit));
        shot.reset();
        for (const float rowY : {c.y - c.height * 0.4f, c.y, c.y + c.height * 0.4f}) {
            const int row = static_cast<int>(960 + rowY * 100);
            // Sprites reach past the screen, so some rows have no pixels: in the last case the top
            // row is at world y 10, which is row 1960.
            if (row < 0 || row >= 1920) continue;
            for (int k : stripes) {
                const int px = 540 + k * 100;
                // Skips stripes whose three probes would not all be on screen. Stripe 6 starts at
                // pixel 1140 and is skipped; stripe 5, at 1040, is still tested.
                if (px < 5 || px + 15 >= 1080) continue;
                SCOPED_TRACE(testing::Message() << "stripe at x " << k << ", y " << rowY);
                // A stripe is 10 pixels wide, so the probes sit in its middle and 5 pixels outside
                // either edge. A shift of more than about 5 pixels either way turns one of them
                // the wrong colour.
                EXPECT_TRUE(Near(Pixel(px + 5, row), Color::red()));
                EXPECT_TRUE(Near(Pixel(px + 15, row), Color::white()));
                EXPECT_TRUE(Near(Pixel(px - 5, row), Color::white()));
            }
        }
        // No frame runs between the cases, so the sprite has to go at once or it would appear in
        // the next capture.
        Object::DestroyImmediate(go);
    }
}

TEST_F(DrawingTest, SpritesLoadFromPngResources) {
    auto dir = std::filesystem::path(dataDir) / "assets";
    std::filesystem::create_directories(dir / "Pictures");
    Texture2D tex(8, 4);
    tex.Fill({10, 200, 30, 255});
    // One odd corner shows whether saving and loading keep the picture the right way up: a
    // vertical flip would move the red texel to (0, 3).
    tex.SetPixel32(0, 0, {255, 0, 0, 255});
    ASSERT_TRUE(tex.SavePng((dir / "Pictures/Block.png").string()));
    // Set before Restart, so that the engine comes up again with this folder as its assets.
    options.assetsDir = dir.string();
    Restart();
    auto sprite = Resources::Load<Sprite>("Pictures/Block");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(sprite->texture->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Resources::Load<Texture2D>("Pictures/Block")->width(), 8);
    EXPECT_FALSE(Resources::Load<Sprite>("Pictures/Missing"));
}

// A picture that exists but cannot be decoded is named in the log; the folder's good pictures
// still load.
TEST_F(DrawingTest, BrokenPicturesAreNamed) {
    auto dir = std::filesystem::path(dataDir) / "assets";
    std::filesystem::create_directories(dir / "Clients");
    Texture2D tex(4, 4);
    tex.Fill({10, 200, 30, 255});
    ASSERT_TRUE(tex.SavePng((dir / "Clients/Good.png").string()));
    std::string png;
    {
        std::ifstream in(dir / "Clients/Good.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The truncated file still begins as a proper PNG, so telling it apart takes more than a look
    // at the first bytes.
    const std::pair<const char*, std::string> broken[] = {
        {"Empty", ""}, {"Text", "not a picture"}, {"Truncated", png.substr(0, png.size() / 2)}};
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the restart.
    for (const auto& [name, bytes] : broken)
        std::ofstream(dir / "Clients" / (std::string(name) + ".png"), std::ios::binary) << bytes;
    options.assetsDir = dir.string();
    Restart();
    EXPECT_EQ(Resources::LoadAll<Sprite>("Clients").size(), 1u);
    for (const auto& [name, bytes] : broken)
        EXPECT_TRUE(log.Contains(LogType::Error, "Clients/" + std::string(name) + ".png is not a readable image"))
            << name;
}

}  // namespace

// Each case is captured with the main camera on and then off. If the later camera's clear covers
// the whole screen, switching the main camera off must change neither the draw calls nor a single
// pixel; otherwise both must differ.
TEST_F(DrawingTest, ACameraThatALaterCameraClearsOverIsNotDrawnAndTheFrameStaysTheSame) {
    // The main camera sees a sprite and a canvas; a later camera of depth 1 sees another sprite.
    MakeSprite("Under", {0, 0, 0}, Color::red(), 0, 800);
    Canvas* onMain = UiScene::MakeCanvas("OnMain", 0);
    onMain->renderMode = RenderMode::ScreenSpaceCamera;
    onMain->worldCamera = cam;
    UiScene::MakeGraphic(onMain->transform(), "Panel", {540, 300}, {600, 200}, Color{0, 0, 1, 0.5f});
    auto* overGo = GameObject::Create("Over Camera");
    overGo->transform()->SetPosition({100, 0, -10});
    Camera* over = overGo->AddComponent<Camera>();
    over->orthographicSize = 9.6f;
    over->depth = 1;
    over->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
    // Half transparent, so whatever lies beneath it shows through and would alter the picture.
    MakeSprite("Over", {100, 3, 0}, Color{0, 1, 0, 0.5f}, 0, 300);

    struct Case {
        const char* name;
        CameraClearFlags clear;
        Rect rect;  // the later camera's viewport
        bool skipped;
    };
    const Case cases[] = {
        {"solid colour over the whole screen", CameraClearFlags::SolidColor, {0, 0, 1, 1}, true},
        {"skybox over the whole screen", CameraClearFlags::Skybox, {0, 0, 1, 1}, true},
        {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, false},
        {"nothing", CameraClearFlags::Nothing, {0, 0, 1, 1}, false},
        {"solid colour over the upper half", CameraClearFlags::SolidColor, {0, 0.5f, 1, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        over->clearFlags = c.clear;
        over->rect = c.rect;
        auto withMain = RenderKit::Capture();
        // Read before the second capture, which replaces the count.
        const int callsWithMain = RenderKit::lastDrawCalls();
        cam->SetEnabled(false);
        auto withoutMain = RenderKit::Capture();
        const int callsWithoutMain = RenderKit::lastDrawCalls();
        cam->SetEnabled(true);
        ASSERT_TRUE(withMain && withoutMain);
        // Comparing with the flag tests both directions: a camera skipped when it is needed fails
        // just as one drawn for nothing does.
        EXPECT_EQ(callsWithMain == callsWithoutMain, c.skipped);
        EXPECT_EQ(withMain->GetPixels32() == withoutMain->GetPixels32(), c.skipped);
    }
}

// Where no camera clears this frame, the frame is black, whatever the last frame left there: a
// first camera clearing only part of the screen, or clearing nothing, must not keep old pixels.
TEST_F(DrawingTest, WhatNoCameraClearsIsBlackEveryFrame) {
    struct Case {
        const char* name;
        CameraClearFlags clear;
        Rect rect;
        Color atRightEdge;  // pixel (1070, 960)
    };
    const Case cases[] = {
        {"whole screen, solid colour", CameraClearFlags::SolidColor, {0, 0, 1, 1}, Color::red()},
        {"left half, solid colour", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, Color::black()},
        {"whole screen, depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, Color::black()},
        {"whole screen, nothing", CameraClearFlags::Nothing, {0, 0, 1, 1}, Color::black()},
    };
    cam->backgroundColor = Color::red();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its own clear flags and viewport on the camera, so both go back to
        // a full red clear first.
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->rect = {0, 0, 1, 1};
        ASSERT_TRUE(RenderKit::Capture());  // a red frame first
        cam->clearFlags = c.clear;
        cam->rect = c.rect;
        // Drops the picture kept from the previous case so that Pixel captures this one. The probe
        // at x 1070 lies outside the left half, which ends at 540.
        shot = nullptr;
        EXPECT_TRUE(Near(Pixel(1070, 960), c.atRightEdge));
    }
}
