/*
 * Checks plain and rich text through the lines and runs that the layout returns, and an
 * immediate-mode label through captured pixels. Tests change a property of the text and call the
 * layout again, and they expect the new result at once, without a frame in between. Line contents
 * are rebuilt by joining run texts, since a line can be split into several runs by styling.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class TextTest : public EngineTesting::EngineTest {
protected:
    Text* MakeText(const std::string& s, float width) {
        Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
        Text* t = UiScene::MakeGraphic<Text>(canvas->transform(), "Text", {540, 960}, {width, 400});
        t->text = s;
        t->fontSize = 32;
        return t;
    }
    static std::string LineText(const Text::Line& l) {
        std::string s;
        for (const auto& r : l.runs) s += r.text;
        return s;
    }
};

TEST_F(TextTest, WrapsAtSpacesWithinTheWidthAndBreaksAtNewlines) {
    Text* t = MakeText("one two three four five six\nseven", 200);
    const auto& lines = t->Layout();
    // The first paragraph must wrap at least once at this width, and the newline adds the last
    // line.
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.width, 200.0f) << LineText(l);
        // The space at a wrap point is dropped from the line end. Reading the last character needs
        // a line that isn't empty, which this text guarantees.
        EXPECT_NE(LineText(l).back(), ' ');
        joined += (joined.empty() ? "" : "|") + LineText(l);
    }
    EXPECT_EQ(LineText(lines.back()), "seven");
    // Nothing lost or reordered: the lines read back as the text.
    std::string spaced = joined;
    // Wraps and newlines are both joined with a bar, so turning bars into spaces gives the seven
    // words in order, with a newline also reading as a space.
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    EXPECT_EQ(spaced, "one two three four five six seven");

    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // With overflow on, width no longer breaks lines and only the newline does.
    EXPECT_EQ(t->Layout().size(), 2u);
}

TEST_F(TextTest, RichTextTagsColourRunsAndUnknownTagsStay) {
    Text* t = MakeText("tap <color=yellow>here</color> <b>now</b> <foo>", 1000);
    const auto& runs = t->Layout().at(0).runs;
    // The tags split the text into "tap ", "here", " ", "now" and " <foo>". The unknown tag stays
    // in the run with the space before it and starts no new run.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "tap ");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "here");
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, Color(1, 1, 0, 1));
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].style, FontStyle::Bold);
    EXPECT_EQ(runs[3].text, "now");
    EXPECT_EQ(runs[4].text, " <foo>");
    EXPECT_EQ(runs[4].style, FontStyle::Normal);
    t->text = "a <foo> b";
    EXPECT_EQ(LineText(t->Layout().at(0)), "a <foo> b");
    t->text = "<color=yellow>x</color>";
    t->supportRichText = false;
    EXPECT_EQ(LineText(t->Layout().at(0)), "<color=yellow>x</color>");
}

TEST_F(TextTest, PreferredWidthIsTheLongestParagraph) {
    Text* t = MakeText("ab\nabcd", 1000);
    Text* longest = MakeText("abcd", 1000);
    EXPECT_GT(t->preferredWidth(), 0.0f);
    // The line "ab" must not add to the width: the result equals that of "abcd" alone at the same
    // font size.
    EXPECT_EQ(t->preferredWidth(), longest->preferredWidth());
    EXPECT_EQ(t->preferredHeight(), 2 * t->lineHeight());
}

class RedLabel : public GUIBehaviour {
public:
    void OnGUI() override {
        GUIStyle style;
        style.fontSize = 24;
        style.fontStyle = FontStyle::Bold;
        style.textColor = Color::red();
        // This rectangle counts y downwards from the top of the screen, unlike the canvas
        // graphics.
        GUI::Label({40, 40, 200, 40}, "60", style);
    }
};

TEST_F(TextTest, ImmediateLabelDrawsFromTheTopLeft) {
    GameObject::Create("Show FPS")->AddComponent<RedLabel>();
    // No frame has run yet, so the capture itself has to draw the scene, including the OnGUI
    // label.
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    int red = 0, elsewhere = 0;
    for (int y = 0; y < 1920; y += 2)
        for (int x = 0; x < 300; x += 2) {
            Color32 p = shot->GetPixel32(x, y);
            // Label y 40 to 80 from the top is 1840 to 1880 from the bottom of the 1920-high
            // capture. Red pixels outside that band or left of x 40 count as misplaced.
            if (p.r > 150 && p.g < 80) (y >= 1840 && y <= 1880 && x >= 40 ? red : elsewhere)++;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
