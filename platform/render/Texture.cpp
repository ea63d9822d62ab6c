/*
 * Keeps a picture in memory as rows of RGBA pixels, bottom row first, and moves it to and from
 * image files, which start at the top row. Loading and saving therefore each flip the rows, so a
 * round trip keeps the picture upright. The pixel writers here leave the version alone, so a
 * caller that edits a texture already drawn must follow with Apply(). Sprites only refer to a
 * texture by shared pointer and copy no pixels.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Engine {

// Sizes below 1 become 1, so there is at least one pixel and the clamped reads have a valid range.
// The pixel count uses the raised members, which are declared, and so initialised, before
// m_Pixels.
Texture2D::Texture2D(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Pixels(static_cast<size_t>(m_Width) * m_Height, Color32{255, 255, 255, 255}) {}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    return m_Pixels[static_cast<size_t>(y) * m_Width + x];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an
    // even mix of columns 1 and 2. At u = 0, x0 is -1, which GetPixel clamps to column 0, so edges
    // don't wrap.
    float fx = u * m_Width - 0.5f, fy = v * m_Height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    auto mix = [](Color p, Color q, float t) {
        return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    // Unlike reads, writes outside the texture are dropped rather than moved to the edge.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    m_Pixels[static_cast<size_t>(y) * m_Width + x] = c;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    // Only the total is compared; on a mismatch the old pixels stay.
    if (pixels.size() != m_Pixels.size()) {
        Debug::LogError("Texture2D.SetPixels32: pixel count does not match the texture size");
        return;
    }
    m_Pixels = pixels;
}

void Texture2D::Fill(Color32 c) { std::fill(m_Pixels.begin(), m_Pixels.end(), c); }

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& file) {
    int w = 0, h = 0, n = 0;
    // The file is read with a cap and its size checked from the header before anything is decoded.
    std::string bytes, error;
    if (!Files::ReadCapped(file, Files::kMaxResourceFile, bytes, error)) {
        Debug::LogError("Texture2D: " + error);
        return nullptr;
    }
    const auto* encoded = reinterpret_cast<const unsigned char*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(encoded, length, &w, &h, &n)) {
        Debug::LogError("Texture2D: " + file + " is not a readable image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > Files::kMaxPictureSide || h > Files::kMaxPictureSide) {
        Debug::LogError("Texture2D: " + file + " is " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels, more than " + std::to_string(Files::kMaxPictureSide) + " a side; not decoded");
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; n still receives the file's own channel
    // count.
    unsigned char* data = stbi_load_from_memory(encoded, length, &w, &h, &n, 4);
    if (!data) {
        Debug::LogError("Texture2D: " + file + " is not a readable image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    // Files store the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) {
        // With h = 3, texture row 0 comes from file row 2.
        const unsigned char* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x)
            tex->m_Pixels[static_cast<size_t>(y) * w + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                             row[x * 4 + 3]};
    }
    stbi_image_free(data);
    return tex;
}

bool Texture2D::SavePng(const std::string& file) const {
    std::vector<unsigned char> out(static_cast<size_t>(m_Width) * m_Height * 4);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const Color32& c = m_Pixels[static_cast<size_t>(y) * m_Width + x];
            unsigned char* p = &out[(static_cast<size_t>(m_Height - 1 - y) * m_Width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return stbi_write_png(file.c_str(), m_Width, m_Height, 4, out.data(), m_Width * 4) != 0;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Read before the move below, which leaves tex null.
    if (tex) s->name = tex->name;
    s->texture = std::move(tex);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> tex, float pixelsPerUnit) {
    if (!tex) return nullptr;
    // Measured before tex is moved into Create.
    Rect r(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    return Create(std::move(tex), r, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace Engine
