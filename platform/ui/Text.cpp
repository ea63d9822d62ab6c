/*
 * Turns a string with optional tags into positioned runs and draws them as textured quads. Parse
 * cuts the string into words, spaces, breaks and inline sprites; Layout measures these, wraps them
 * into lines, joins neighbours and renders the text runs; Draw aligns the lines in the rectangle
 * and emits the quads. Layout caches its result under a key of its inputs, and lineHeight,
 * preferredHeight and Draw call it before they use m_LineHeight. preferredWidth parses and
 * measures on its own, without wrapping.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/SpriteMesh.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
struct Piece {
    std::string text;
    FontStyle style;
    std::optional<Color> color;
    bool space = false;
    bool newline = false;
    std::string sprite{};  // an inline sprite's name (text empty)
};

// The NAME of a "sprite name=NAME" tag (NAME may be quoted); nullopt for any other tag.
std::optional<std::string> SpriteTagName(const std::string& tag) {
    static const std::string prefix = "sprite name=";
    if (tag.rfind(prefix, 0) != 0) return std::nullopt;
    std::string name = tag.substr(prefix.size());
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    // A name holding a space or a stray quote is refused, so "sprite name=star size=2" is no
    // sprite tag and Parse leaves it as visible text.
    if (name.empty() || name.find_first_of(" \"'") != std::string::npos) return std::nullopt;
    return name;
}

std::optional<Color> NamedColor(const std::string& v) {
    static const std::map<std::string, Color> names = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"lime", {0, 1, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}}};
    std::string s = v;
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'')) s = s.substr(1, s.size() - 2);
    if (auto it = names.find(s); it != names.end()) return it->second;
    Color c;
    if (Color::TryParseHtml(s.c_str(), c)) return c;
    return std::nullopt;
}

FontStyle With(FontStyle s, bool bold, bool italic) {
    int v = (bold ? 1 : 0) | (italic ? 2 : 0);
    (void)s;
    return static_cast<FontStyle>(v);
}

// Splits text into words, single spaces and line breaks, each with its style and colour.
std::vector<Piece> Parse(const std::string& text, FontStyle base, bool rich) {
    std::vector<Piece> out;
    bool bold = base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool italic = base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    // Counters rather than flags let tags nest: after two opening b tags and one closing, text is
    // still bold. A bold or italic base style cannot be switched off by a closing tag.
    int boldDepth = 0, italicDepth = 0;
    std::vector<Color> colors;
    std::string word;
    auto style = [&] { return With(base, bold || boldDepth > 0, italic || italicDepth > 0); };
    auto color = [&]() -> std::optional<Color> {
        if (colors.empty()) return std::nullopt;
        return colors.back();
    };
    // The word takes the style and colour in force at the moment of the call, so the place of a
    // flush relative to a change of state decides how the word looks.
    auto flush = [&] {
        if (!word.empty()) out.push_back({word, style(), color()});
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (rich && ch == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                std::string eqv = tag.rfind("color=", 0) == 0 ? tag.substr(6) : "";
                auto spriteName = SpriteTagName(tag);
                if (spriteName)
                    flush(), out.push_back({"", style(), color(), false, false, *spriteName});
                else if (tag == "b")
                    boldDepth++, flush();
                else if (tag == "/b")
                    flush(), boldDepth = std::max(0, boldDepth - 1);
                else if (tag == "i")
                    italicDepth++, flush();
                else if (tag == "/i")
                    flush(), italicDepth = std::max(0, italicDepth - 1);
                else if (!eqv.empty() && NamedColor(eqv))
                    flush(), colors.push_back(*NamedColor(eqv));
                else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else
                    known = false;
                // A known tag is skipped by jumping to its closing bracket, which the loop's
                // increment then passes. An unknown or unclosed tag falls through instead, and its
                // characters show as plain text.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (ch == '\n') {
            flush();
            out.push_back({"", style(), color(), false, true});
        } else if (ch == ' ') {
            flush();
            out.push_back({" ", style(), color(), true});
        } else if (ch != '\r') {
            // Splitting only at ASCII bytes keeps multi-byte UTF-8 characters whole, and dropping
            // carriage returns makes CRLF a single break.
            word += ch;
        }
    }
    flush();
    return out;
}
}  // namespace

std::string Text::FontFile() const {
    if (font) return font->file;
    static std::shared_ptr<Font> def;
    // One default font is shared by the labels that have none of their own; a null result is asked
    // for again on the next call.
    if (!def) def = Font::Default();
    return def ? def->file : std::string();
}

std::shared_ptr<Sprite> Text::InlineSprite(const std::string& name) {
    std::string path = spriteFolder.empty() ? name : spriteFolder + "/" + name;
    auto sprite = Resources::Load<Sprite>(path);
    // The insert reports true only for a new path, so a label warns once per missing sprite
    // instead of at every layout.
    if (!sprite && m_MissingSprites.insert(path).second)
        Debug::LogWarning("Text: no sprite \"" + path + "\" for <sprite name=" + name + ">");
    return sprite;
}

float Text::lineHeight() {
    Layout();
    return m_LineHeight;
}

const std::vector<Text::Line>& Text::Layout() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    std::string file = FontFile();
    // The width counts only when wrapping, so resizing an overflowing label keeps the cache.
    // color, alignment and lineSpacing are absent because they are applied after layout; a new
    // setting that alters measuring or line breaking must be added here.
    std::string key = text + '\x01' + file + '\x01' + std::to_string(fontSize) + '\x01' +
                      std::to_string(static_cast<int>(fontStyle)) + '\x01' + (supportRichText ? "r" : "p") +
                      spriteFolder + '\x01' + (wrap ? std::to_string(width) : std::string("o"));
    if (key == m_Key) return m_Lines;
    m_Key = key;
    m_Lines.clear();
    TextRasterizer* raster = TextRasterizer::Get();
    if (!raster || file.empty() || fontSize <= 0) return m_Lines;
    m_LineHeight = static_cast<float>(raster->LineHeight(file, fontSize, fontStyle));
    std::vector<Piece> pieces = Parse(text, fontStyle, supportRichText);
    Line line;
    // Trailing spaces are dropped so that centred and right-aligned lines go by their visible
    // width. An empty line is still pushed, so a blank paragraph takes a row and empty text yields
    // one line.
    auto endLine = [&] {
        while (!line.runs.empty() && line.runs.back().text == " ") {
            line.width -= line.runs.back().width;
            line.runs.pop_back();
        }
        m_Lines.push_back(std::move(line));
        line = Line{};
    };
    for (const Piece& p : pieces) {
        if (p.newline) {
            endLine();
            continue;
        }
        if (!p.sprite.empty()) {
            if (wrap && !line.runs.empty() && line.width + m_LineHeight > width + 0.01f) endLine();
            Run run{"", p.style, p.color, line.width, m_LineHeight, nullptr, p.sprite, InlineSprite(p.sprite)};
            line.runs.push_back(std::move(run));
            line.width += m_LineHeight;
            continue;
        }
        float w = static_cast<float>(raster->Measure(file, fontSize, p.style, p.text));
        // This also holds after an explicit break; only the first line keeps its indent.
        if (p.space && line.runs.empty() && !m_Lines.empty()) continue;  // no leading space on wrapped lines
        // With a box of 100, a line at 80 and a word of 30 make 110, so the word starts the next
        // line at x 0. A word wider than the box is never split, and the 0.01 absorbs rounding.
        if (wrap && !p.space && !line.runs.empty() && line.width + w > width + 0.01f) endLine();
        line.runs.push_back({p.text, p.style, p.color, line.width, w, nullptr});
        line.width += w;
    }
    endLine();
    // Neighbouring runs of one style and colour are drawn as one.
    for (Line& l : m_Lines) {
        std::vector<Run> merged;
        for (Run& r : l.runs) {
            if (!merged.empty() && !r.isSprite() && !merged.back().isSprite() && merged.back().style == r.style &&
                merged.back().color == r.color) {
                merged.back().text += r.text;
                // The width runs from the first run's start to this one's end: starts of 10 and 40
                // with a last width of 15 give 45.
                merged.back().width = r.x + r.width - merged.back().x;
            } else {
                merged.push_back(std::move(r));
            }
        }
        // Rendering waits until runs are merged, so there is one texture per run rather than one
        // per word.
        for (Run& r : merged)
            if (!r.isSprite()) r.texture = raster->Render(file, fontSize, r.style, r.text);
        l.runs = std::move(merged);
    }
    return m_Lines;
}

float Text::preferredWidth() {
    TextRasterizer* raster = TextRasterizer::Get();
    std::string file = FontFile();
    if (!raster || file.empty()) return 0;
    const float icon = static_cast<float>(raster->LineHeight(file, fontSize, fontStyle));
    float best = 0, cur = 0;
    for (const Piece& p : Parse(text, fontStyle, supportRichText)) {
        if (p.newline) {
            best = std::max(best, cur);
            cur = 0;
            continue;
        }
        cur += p.sprite.empty() ? static_cast<float>(raster->Measure(file, fontSize, p.style, p.text)) : icon;
    }
    return std::max(best, cur);
}

float Text::preferredHeight() {
    const auto& lines = Layout();
    return static_cast<float>(lines.size()) * m_LineHeight * lineSpacing;
}

void Text::Draw(RenderBatch& batch, const Affine2D& m, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const auto& lines = Layout();
    if (lines.empty()) return;
    Rect r = rt->rect();
    float lh = m_LineHeight * lineSpacing;
    float total = lh * static_cast<float>(lines.size());
    // TextAnchor counts row by row in threes: MiddleRight is 5, giving row 1 and column 2.
    int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
    // Here y grows upwards: for a box from 0 to 100 and two rows of 20, the top is 100, 70 or 40
    // for the upper, middle and lower row.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    Color base = color * tint();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float lineTop = top - lh * static_cast<float>(i);
        if (verticalOverflow == VerticalWrapMode::Truncate && lineTop - m_LineHeight < r.yMin() - 0.5f && i > 0) break;
        float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        x0 = std::round(x0);
        for (const Run& run : line.runs) {
            if (run.isSprite()) {
                // Layout has already reserved the width, so a missing sprite leaves a gap.
                if (!run.sprite) continue;
                Color c{tint().r, tint().g, tint().b, base.a * alpha * rendererAlpha()};
                Rect q{x0 + run.x, std::round(lineTop) - m_LineHeight, run.width, m_LineHeight};
                DrawSpriteQuad(batch, run.sprite.get(), q, m, Color32::From(c));
                continue;
            }
            if (!run.texture) continue;
            // A tag's colour replaces the label's but is still faded by the label's opacity.
            // base.a already includes the tint's alpha, so the tint goes in with alpha 1 to avoid
            // applying it twice.
            Color c = run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * base.a} *
                                      Color{tint().r, tint().g, tint().b, 1}
                                : base;
            c.a *= alpha * rendererAlpha();
            float w = static_cast<float>(run.texture->width()), h = static_cast<float>(run.texture->height());
            Rect q{x0 + run.x, std::round(lineTop) - h, w, h};
            Vector2 corners[4] = {m.Apply({q.xMin(), q.yMin()}), m.Apply({q.xMax(), q.yMin()}),
                                  m.Apply({q.xMax(), q.yMax()}), m.Apply({q.xMin(), q.yMax()})};
            batch.Quad(run.texture, corners, Color32::From(c));
        }
    }
}

}  // namespace Engine
