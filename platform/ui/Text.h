#pragma once
// A text label laid out in its rectangle: word wrap, alignment, line spacing, and the rich-text
// tags <color=name|#RRGGBB[AA]>, <b>, <i> and <sprite name=NAME> (when supportRichText is set).
// An inline sprite is a square of the line height, loaded from "<spriteFolder>/NAME".
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/TextRasterizer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the default font when empty
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    std::string spriteFolder = "OrderIcons";  // where <sprite name=...> looks its sprites up

    // Size the text needs on one line per paragraph / wrapped at the current width.
    float preferredWidth();
    float preferredHeight();
    void Draw(RenderBatch& batch, const Affine2D& toScreen, float alpha) override;

    struct Run {
        std::string text;
        FontStyle style = FontStyle::Normal;
        std::optional<Color> color;
        float x = 0, width = 0;
        std::shared_ptr<Texture2D> texture;
        // An inline sprite run: no text, one line height wide; `sprite` null when missing.
        std::string spriteName{};
        std::shared_ptr<Sprite> sprite{};
        bool isSprite() const { return !spriteName.empty(); }
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    // The current layout (lines of styled runs), recomputed when the text or its box changed.
    const std::vector<Line>& Layout();
    float lineHeight();

private:
    std::string FontFile() const;
    std::shared_ptr<Sprite> InlineSprite(const std::string& name);
    std::set<std::string> m_MissingSprites;  // names already warned about
    std::vector<Line> m_Lines;
    std::string m_Key;
    float m_LineHeight = 0;
};

}  // namespace Engine
