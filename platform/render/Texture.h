#pragma once
// CPU-side RGBA textures and sprites cut from them. Pixels are stored bottom row first (row 0
// is the bottom of the picture, as texture coordinates count); the renderer uploads a texture
// again whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct Vector4Border {
    float left = 0, bottom = 0, right = 0, top = 0;
};

enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture2D {
public:
    Texture2D(int width, int height);
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    Color32 GetPixel32(int x, int y) const;  // clamped to the edges
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // Bilinear sample at normalised coordinates (0..1, origin bottom-left).
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    const std::vector<Color32>& GetPixels32() const { return m_Pixels; }
    std::vector<Color32>& pixels() { return m_Pixels; }  // edit in place, then Apply()
    void SetPixels32(const std::vector<Color32>& pixels);
    void Fill(Color32 c);
    // Marks the pixels changed (bumps the version the renderer watches).
    void Apply() { ++m_Version; }
    uint64_t version() const { return m_Version; }

    // PNG or JPEG bytes from a file; null when unreadable.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& file);
    bool SavePng(const std::string& file) const;

private:
    int m_Width, m_Height;
    std::vector<Color32> m_Pixels;
    uint64_t m_Version = 1;
};

// A rectangle of a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world unit.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100.0f;
    Vector4Border border;  // 9-slice borders in pixels (left, bottom, right, top)

    // World size of the sprite at scale 1.
    Vector2 bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A whole-texture sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> tex, float pixelsPerUnit = 100.0f);
};

}  // namespace Engine
