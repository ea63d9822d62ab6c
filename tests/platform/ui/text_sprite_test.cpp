/*
 * Checks sprite tags inside text: how they become runs in the layout, how they wrap, how they are
 * drawn and how a missing sprite is reported. The fixture registers a plain green sprite under a
 * path, and the label finds it by joining its sprite folder and the name in the tag. Most tests
 * read the layout directly without running a frame. The drawing test renders instead and counts
 * green pixels, and the missing-sprite test counts warnings in the captured log.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class TextSpriteTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto tex = std::make_shared<Texture2D>(4, 4);
        // Pure green makes the icon easy to tell from white text and a black background in a
        // capture.
        tex->Fill(Color32{0, 255, 0, 255});
        tex->Apply();
        Resources::Register<Sprite>("Icons/star", Sprite::FromTexture(tex));
    }
    void TearDown() override {
        // Registered resources are static, so they are removed here to keep the sprite out of
        // later tests.
        Resources::ClearRegistered();
        EngineTest::TearDown();
    }
    Text* MakeText(const std::string& s, float width) {
        Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
        Text* t = UiScene::MakeGraphic<Text>(canvas->transform(), "Text", {540, 960}, {width, 400});
        t->text = s;
        t->fontSize = 32;
        t->spriteFolder = "Icons";
        return t;
    }
    int Warnings(const std::string& part) const {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.type == LogType::Warning && l.text.find(part) != std::string::npos) n++;
        return n;
    }
};

TEST_F(TextSpriteTest, IconFollowsTheWordsAsALineHeightSquare) {
    // The name may stand bare or in double or single quotes; all three forms must give the same
    // layout.
    for (const char* tag : {"<sprite name=star>", "<sprite name=\"star\">", "<sprite name='star'>"}) {
        SCOPED_TRACE(tag);
        Text* t = MakeText(std::string("draw me ") + tag + "!", 1000);
        const auto& lines = t->Layout();
        ASSERT_EQ(lines.size(), 1u);
        const auto& runs = lines[0].runs;
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0].text, "draw me ");
        EXPECT_TRUE(runs[1].isSprite());
        EXPECT_TRUE(runs[1].sprite);
        EXPECT_EQ(runs[1].text, "");
        // Runs follow each other without a gap: the icon starts where the words end, including
        // their trailing space, and takes one line height of width.
        EXPECT_FLOAT_EQ(runs[1].x, runs[0].x + runs[0].width);
        EXPECT_FLOAT_EQ(runs[1].width, t->lineHeight());
        EXPECT_EQ(runs[2].text, "!");
        EXPECT_FLOAT_EQ(runs[2].x, runs[1].x + runs[1].width);
        EXPECT_FLOAT_EQ(t->preferredWidth(), lines[0].width);
        // Each pass builds another canvas in the same scene, so the finished text is switched off
        // first.
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextSpriteTest, IconWrapsToTheNextLineWhenItDoesNotFit) {
    Text* t = MakeText("draw me <sprite name=star>", 1000);
    float words = t->Layout().at(0).runs.at(0).width;  // "draw me " with its space
    // The new width holds the words plus half an icon, so the words still fit and the icon must
    // move down as a whole.
    t->rectTransform()->SetSizeDelta({words + t->lineHeight() * 0.5f, 400});
    const auto& lines = t->Layout();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].text, "draw me");  // the space before the icon is trimmed
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_TRUE(lines[1].runs[0].isSprite());
    EXPECT_FLOAT_EQ(lines[1].runs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * t->lineHeight() * t->lineSpacing);
}

TEST_F(TextSpriteTest, IconIsDrawnAsASquareAtTheEndOfTheWords) {
    UiScene::MakeCamera("Main Camera", {0, 0, -10}, 9.6f, 0, Color::black());
    Text* t = MakeText("ab <sprite name=star>", 1000);  // box from x 40 to 1040, top at y 1160
    const Text::Run& icon = t->Layout().at(0).runs.at(1);
    ASSERT_TRUE(icon.isSprite());
    Frames(1);
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    int inSquare = 0, elsewhere = 0;
    // The box is 1000 wide around x 540, so it starts at 40, and the icon's x counts from that
    // edge.
    const float x0 = 40 + icon.x, lh = t->lineHeight();
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            Color32 p = shot->GetPixel32(x, y);
            // Keeps strongly green pixels with little red. White glyphs fail on red, also at their
            // soft edges, and the black background fails on green.
            if (p.g < 200 || p.r > 60) continue;
            // The icon hangs down one line height from the box top at 1160. One pixel of slack on
            // each side allows for rounding and filtering.
            bool in = x >= x0 - 1 && x <= x0 + lh + 1 && y >= 1160 - lh - 1 && y <= 1161;
            (in ? inSquare : elsewhere)++;
        }
    // At least 80 percent of the square must be filled, which leaves room for blended border
    // pixels.
    EXPECT_GT(inSquare, lh * lh * 0.8f);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(TextSpriteTest, MissingSpriteWarnsOncePerNameAndDrawsNothing) {
    Text* t = MakeText("<sprite name=nothing> and <sprite name=nothing> <sprite name=star>", 1000);
    const auto& runs = t->Layout().at(0).runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs[0].isSprite());
    // A missing sprite still gets its own run, with no sprite in it, so the tag does not show up
    // as text.
    EXPECT_FALSE(runs[0].sprite);
    t->text += " again";  // a new layout looks the sprites up again
    t->Layout();
    Frames(2);
    // Two tags with the same name, a second layout and two frames together give one warning.
    EXPECT_EQ(Warnings("Icons/nothing"), 1);
    EXPECT_EQ(Warnings("Icons/star"), 0);
}

TEST_F(TextSpriteTest, OrderIconsAreFoundInTheDefaultFolder) {
    Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
    // Built without MakeText, because that sets the folder to Icons and this test depends on the
    // default one.
    Text* t = UiScene::MakeGraphic<Text>(canvas->transform(), "Order", {540, 960}, {1000, 400});
    t->text = "Could you draw me a shiny apple? <sprite name=orderIcon_0>";
    const auto& runs = t->Layout().at(0).runs;
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_TRUE(runs[1].sprite);
    EXPECT_EQ(runs[1].sprite->texture->width(), 96);
    EXPECT_EQ(Warnings("orderIcon_0"), 0);
}

}  // namespace
