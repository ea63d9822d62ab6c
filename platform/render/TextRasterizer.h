#pragma once
// Turns runs of text into white coverage textures (tinted when drawn) and measures them.
// Fonts are TrueType files; the backend makes it and caches the opened faces per file, size and style.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Width in pixels of `text` (UTF-8) on one line.
    virtual int Measure(const std::string& fontFile, int size, FontStyle style, const std::string& text) = 0;
    // Distance between baselines of two lines.
    virtual int LineHeight(const std::string& fontFile, int size, FontStyle style) = 0;
    // A texture of the run (white, alpha = coverage), one line high; null for empty text or a
    // font that cannot be opened.
    virtual std::shared_ptr<Texture2D> Render(const std::string& fontFile, int size, FontStyle style,
                                              const std::string& text) = 0;

    // The running backend's rasterizer (null when it has none).
    static TextRasterizer* Get();
};

}  // namespace Engine
