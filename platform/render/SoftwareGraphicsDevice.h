#pragma once
// A graphics device that rasterises into memory: the target when there is no display (headless
// runs, screenshots, tests). Triangles are filled by pixel centre with a top-left rule, so two
// triangles sharing an edge cover each pixel once; textures are sampled at the nearest texel
// and blended as source over destination.
//
// The pixels may be fewer (or more) than the screen pixels drawn in: a window showing the screen
// scaled draws straight into a buffer of the window's size. Such a device can smooth textures
// drawn smaller than they are (`smoothMinified`): each is then sampled from a copy halved about
// as often as it is shrunk (2 x 2 texels averaged per halving), so a texture shown at half size
// looks as it does under bilinear filtering.
//
// Spans are left out where they read nothing but transparent texels: the device learns, row by
// row, where each texture holds anything, and keeps that (with the halved copies) until the
// texture's version changes. A texture edited in place must be marked with Apply() before it is
// drawn again, as for any renderer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class SoftwareGraphicsDevice : public GraphicsDevice {
public:
    SoftwareGraphicsDevice(int width, int height);
    // Draws `width` x `height` screen pixels into `pixelWidth` x `pixelHeight` pixels.
    SoftwareGraphicsDevice(int width, int height, int pixelWidth, int pixelHeight, bool smoothMinified);

    int width() const override { return m_Width; }
    int height() const override { return m_Height; }
    void BeginFrame() override;
    void SetClip(std::optional<RectInt> clip) override;
    void Clear(Color color) override;
    void DrawTriangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::shared_ptr<Texture2D> ReadPixels() override;

    // The target, pixelWidth() x pixelHeight(), bottom row first.
    const std::vector<Color32>& pixels() const { return m_Pixels; }
    int pixelWidth() const { return m_PixelWidth; }
    int pixelHeight() const { return m_PixelHeight; }

    // Shortcuts over what cannot show (texel rows, or their ends, with nothing in them), and rows
    // of axis-aligned quads blended four or eight pixels at a time; on by default. Off, every
    // pixel of a span reads its texel in the general loop: the same pixels, for comparing the two.
    void SetShortcuts(bool on) { m_Shortcuts = on; }

private:
    // Where a row of texels shows anything: texels [first, last] of the row hold every one with
    // alpha above 0 (first > last: none does).
    struct RowExtent {
        int32_t first = 0, last = -1;
    };
    // A run of texels of a row that show, [first, last]: runs are kept in order along the row,
    // those less than two texels apart joined.
    struct Run {
        int32_t first, last;
    };
    // A row's runs: runs[offset, offset + count) of its level. Looked at on the first draw that
    // reads the row.
    struct RowRuns {
        int32_t offset = kUnscanned, count = 0;
    };
    static constexpr int32_t kUnscanned = -1;
    struct Level {
        int width = 0, height = 0;
        std::vector<Color32> texels;  // empty for the texture itself (level 0)
        std::vector<RowRuns> rows;
        std::vector<Run> runs;
    };
    // What is kept of a texture while it stays the same version: the extents of its rows, and
    // copies of it halved, made on first use.
    struct TextureCache {
        std::weak_ptr<const Texture2D> source;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        std::vector<Level> levels;  // levels[i] is the texture halved i times
    };
    TextureCache& Cache(const std::shared_ptr<Texture2D>& texture);
    // The texture halved `level` times (0: the texture itself).
    Level& Halved(TextureCache& cache, const Texture2D& texture, int level);
    static std::span<const Run> Runs(Level& level, const Color32* texels, int row);
    static RowExtent Extent(Level& level, const Color32* texels, int row);
    struct Shape;
    struct Sampler;
    // A triangle drawn row by row: snapped and bounded, its sampling prepared, each row's span
    // found by walking the edges, then filled.
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const std::shared_ptr<Texture2D>& texture);
    bool Snap(const Vertex& a, const Vertex& b, const Vertex& c, Shape& shape) const;
    void Prepare(const Shape& shape, const std::shared_ptr<Texture2D>& texture, Sampler& sampler);
    // The texture level a sampler reads, from its planes over the whole texture.
    void ReadFrom(const std::shared_ptr<Texture2D>& texture, Sampler& sampler);
    // Two triangles (indices t[0..5]) that make an axis-aligned rectangle in one colour, their
    // texture coordinates following its sides, drawn as that rectangle: false, and nothing
    // drawn, when they are anything else.
    bool Rectangle(const std::vector<Vertex>& vertices, const int* t, const std::shared_ptr<Texture2D>& texture);
    // The rectangle between subpixel corners (x0, y0) and (x1, y1); `side`: u at its left and
    // right sides, v at its bottom and top.
    void FillRectangle(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color32 k,
                       const std::shared_ptr<Texture2D>& texture, const float (&side)[4]);
    void Span(const Shape& shape, const Sampler& sampler, int py, int x0, int x1);
    // A span reading one texture row in one colour, its columns stepped in 16.16 fixed point.
    void QuadRow(const Sampler& sampler, Color32* out, int x0, int x1, float u, float v);

    int m_Width, m_Height;
    int m_PixelWidth, m_PixelHeight;
    float m_ScaleX = 1, m_ScaleY = 1;
    bool m_SmoothMinified = false;
    bool m_Shortcuts = true;
    std::vector<Color32> m_Pixels;
    std::vector<int32_t> m_Columns;  // the texel column each pixel of a rectangle's row reads
    std::vector<int32_t> m_Enter;    // the first of those pixels past each texel column
    std::map<const Texture2D*, TextureCache> m_Textures;
    uint64_t m_Frame = 0;
    // The clip as target pixel bounds: columns [x0, x1), rows [y0, y1), rows counted from the bottom.
    int m_X0 = 0, m_Y0 = 0, m_X1 = 0, m_Y1 = 0;
};

// The software target at width x height: what a run without a display draws into.
std::unique_ptr<GraphicsDevice> CreateSoftwareGraphicsDevice(int width, int height);

}  // namespace Engine
