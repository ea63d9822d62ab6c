/*
 * Draws a small UI scene and checks the pixels that come back, then checks that pictures survive
 * being saved as PNG and loaded again. The fixture rebuilds the scene before each test; a test
 * drives it with frames or pointer input, captures the screen and compares chosen points with the
 * colours the scene was built from. The file tests work inside the fixture's data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using UiScene::MakeCanvas;
using UiScene::MakeGraphic;

namespace {

const Color kBackground{0.1f, 0.1f, 0.3f, 1};
const Color kButtonRed{0.9f, 0.1f, 0.1f, 1};
const Color kPanelGreen{0.1f, 0.7f, 0.2f, 1};

bool Near(Color32 a, Color b, int tolerance = 3) {
    Color32 e = Color32::From(b);
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

// A camera, a red button labelled "Open" in the middle and a green panel the button opens.
class ScreenshotTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiScene::MakeCamera("Main Camera", {0, 0, -10}, 9.6f, 0, kBackground);
        UiScene::MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas", 0);
        // Positions are centres, so the button covers x 340 to 740 and y 880 to 1040, and the
        // label's {200, 80} is the middle of its 400 x 160 parent. The pixels sampled in the tests
        // depend on these numbers.
        Image* button = MakeGraphic(canvas->transform(), "Open Button", {540, 960}, {400, 160}, kButtonRed);
        Text* label = MakeGraphic<Text>(button->transform(), "Label", {200, 80}, {400, 160});
        label->text = "Open";
        label->fontSize = 64;
        label->alignment = TextAnchor::MiddleCenter;
        Canvas* popup = MakeCanvas("Popup", 2);
        panel = MakeGraphic(popup->transform(), "Panel", {540, 1500}, {800, 400}, kPanelGreen)->gameObject();
        // The panel starts hidden and only the click handler shows it, so green on screen proves
        // the click arrived.
        panel->SetActive(false);
        button->gameObject()->AddComponent<Button>()->onClick += [this] { panel->SetActive(true); };
    }
    GameObject* panel = nullptr;
};

TEST_F(ScreenshotTest, PixelsShowTheButtonAndThePanelItOpens) {
    Frames(1);
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 1920);
    EXPECT_TRUE(Near(shot->GetPixel32(20, 20), kBackground));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 900), kButtonRed));  // inside the button, off the label
    EXPECT_TRUE(Near(shot->GetPixel32(540, 1500), kBackground));
    // The label draws light pixels inside the button's middle.
    int light = 0;
    // The button's own green is about 26, so of these 12000 pixels only the label's can pass 200.
    for (int y = 930; y < 990; ++y)
        for (int x = 440; x < 640; ++x)
            if (shot->GetPixel32(x, y).g > 200) ++light;
    EXPECT_GT(light, 200);

    Tap({540, 960});
    auto after = RenderKit::Capture();
    ASSERT_TRUE(after);
    EXPECT_TRUE(Near(after->GetPixel32(540, 1500), kPanelGreen));
    EXPECT_TRUE(Near(after->GetPixel32(360, 900), kButtonRed));
}

TEST_F(ScreenshotTest, PressedButtonDrawsDarker) {
    PointerDown({540, 960});
    Frames(1);
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    Color32 pressed = shot->GetPixel32(360, 900);
    // The pressed tint multiplies each channel: red 0.9 becomes about 0.706, or 180 of 255 against
    // 230 unpressed, far outside the tolerance of Near.
    EXPECT_TRUE(Near(pressed, kButtonRed * Color{0.7843137f, 0.7843137f, 0.7843137f, 1}));
}

TEST_F(ScreenshotTest, RequestedScreenshotIsSavedAsPng) {
    auto file = std::filesystem::path(dataDir) / "shot.png";
    RenderKit::RequestScreenshot(file.string());
    Frames(1);
    auto loaded = Texture2D::LoadFromFile(file.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 1080);
    EXPECT_TRUE(Near(loaded->GetPixel32(360, 900), kButtonRed));
}

TEST_F(ScreenshotTest, SavedPngReadsBackToTheSamePixels) {
    // Flat runs, gradients, noise and every alpha: each filter and deflate path gets used.
    Texture2D tex(301, 97);
    uint32_t seed = 7;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            // Unsigned arithmetic wraps, and the fixed seed gives the same noise on every run. The
            // top byte is used because the low bits of such a generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            const uint8_t noise = static_cast<uint8_t>(seed >> 24);
            // The casts wrap on purpose: at x 199, y 96 the alpha is 295, stored as 39.
            tex.SetPixel32(
                x, y,
                x < 100   ? Color32{10, 20, 30, 255}
                : x < 200 ? Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, static_cast<uint8_t>(x + y)}
                          : Color32{noise, static_cast<uint8_t>(noise ^ 0x5a), static_cast<uint8_t>(y * 2), noise});
        }
    const auto file = std::filesystem::path(dataDir) / "roundtrip.png";
    ASSERT_TRUE(tex.SavePng(file.string()));
    auto loaded = Texture2D::LoadFromFile(file.string());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), tex.width());
    ASSERT_EQ(loaded->height(), tex.height());
    EXPECT_TRUE(loaded->GetPixels32() == tex.GetPixels32());
}

// A picture from outside is refused before it is decoded when its header asks for more pixels
// than a picture may have (a small file can ask for gigabytes), and an endless file is not read
// without end.
TEST_F(ScreenshotTest, PicturesTooLargeToDecodeAreRefusedWithAClearError) {
    Texture2D tex(4, 4);
    const auto file = std::filesystem::path(dataDir) / "huge.png";
    ASSERT_TRUE(tex.SavePng(file.string()));
    std::fstream png(file, std::ios::in | std::ios::out | std::ios::binary);
    const unsigned char side[4] = {0, 0, 0x3e, 0x80};  // 16000, big-endian, as width and height
    // A PNG has an 8-byte signature, then the header chunk's length and type, 4 bytes each, so
    // width starts at byte 16 and height at 20. The chunk's checksum still belongs to the 4 x 4
    // picture, so the size must be reported before any checksum failure.
    png.seekp(16);
    png.write(reinterpret_cast<const char*>(side), 4);
    png.write(reinterpret_cast<const char*>(side), 4);
    png.close();
    EXPECT_FALSE(Texture2D::LoadFromFile(file.string()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "16000 x 16000 pixels, more than 8192 a side"));
    EXPECT_FALSE(Texture2D::LoadFromFile("/dev/zero"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "/dev/zero: larger than"));
}

}  // namespace
