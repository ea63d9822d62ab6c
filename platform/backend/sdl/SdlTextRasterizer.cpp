// Text runs through SDL_ttf: faces opened per file, size and style, rendered runs kept for
// reuse (white coverage, tinted when drawn).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <tuple>

#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine/Log.h"
#include "platform/render/TextRasterizer.h"

namespace Engine {

namespace {

// Face is the gate to SDL_ttf: it starts the library on first need and keeps each face it opens,
// so constructing this object costs nothing. Neither map is locked, so calls must not overlap
// across threads.
class TtfRasterizer : public TextRasterizer {
public:
    ~TtfRasterizer() override {
        // Faces have to be closed while SDL_ttf is still running, hence before TTF_Quit. Null
        // entries stand for files that failed to open.
        for (auto& [k, f] : m_Fonts)
            if (f) TTF_CloseFont(f);
        if (m_Ready) TTF_Quit();
    }

    int Measure(const std::string& file, int size, FontStyle style, const std::string& text) override {
        TTF_Font* f = Face(file, size, style);
        if (!f || text.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    int LineHeight(const std::string& file, int size, FontStyle style) override {
        TTF_Font* f = Face(file, size, style);
        // Without a face the requested size serves as the line height, so layout still gets a
        // usable step.
        return f ? TTF_FontLineSkip(f) : size;
    }

    std::shared_ptr<Texture2D> Render(const std::string& file, int size, FontStyle style,
                                      const std::string& text) override {
        if (text.empty()) return nullptr;
        auto key = std::make_tuple(file, size, static_cast<int>(style), text);
        // A hit returns before Face is asked, and callers asking for the same run share one
        // texture.
        if (auto it = m_Runs.find(key); it != m_Runs.end()) return it->second;
        TTF_Font* f = Face(file, size, style);
        if (!f) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        // RGBA32 fixes the byte order in memory whatever the machine's endianness, which is what
        // lets the loop below read alpha at byte 3 of each pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return nullptr;
        auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
        tex->name = text;
        SDL_LockSurface(rgba);
        auto& px = tex->pixels();
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are flipped: with a height of 20, texture row 0 is read from surface row 19.
            // The step is the pitch, since a surface row may be padded beyond w * 4 bytes.
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                px[static_cast<size_t>(y) * rgba->w + x] = {255, 255, 255, row[x * 4 + 3]};
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        tex->Apply();
        // The cache is dropped whole rather than by age. Textures that callers still hold survive
        // through their shared_ptr.
        if (m_Runs.size() > 2048) m_Runs.clear();
        m_Runs[key] = tex;
        return tex;
    }

private:
    TTF_Font* Face(const std::string& file, int size, FontStyle style) {
        if (file.empty() || size <= 0) return nullptr;
        if (!m_Ready) {
            if (TTF_Init() != 0) {
                // Initialisation is tried again on each later call, but its failure is logged
                // once.
                if (!m_Warned) Debug::LogError(std::string("Render: fonts unavailable: ") + TTF_GetError());
                m_Warned = true;
                return nullptr;
            }
            m_Ready = true;
        }
        auto key = std::make_tuple(file, size, static_cast<int>(style));
        if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), size);
        if (!f) {
            Debug::LogError("Render: cannot open font " + file);
        } else {
            int s = TTF_STYLE_NORMAL;
            if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
            if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
            TTF_SetFontStyle(f, s);
        }
        // A failed open is stored as null too, so a bad file is tried and logged once per size and
        // style, not on every draw.
        m_Fonts[key] = f;
        return f;
    }

    bool m_Ready = false;
    bool m_Warned = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_Fonts;
    std::map<std::tuple<std::string, int, int, std::string>, std::shared_ptr<Texture2D>> m_Runs;
};

}  // namespace

TextRasterizer* SdlTextRasterizer() {
    static TtfRasterizer instance;
    return &instance;
}

}  // namespace Engine
