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
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

private:
    struct Level {
        int width = 0, height = 0;
        std::vector<Color32> texels;
    };
    // The texture halved `level` times (level >= 1), made on first use and kept until it changes.
    const Level& Halved(const std::shared_ptr<Texture2D>& texture, int level);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const std::shared_ptr<Texture2D>& texture);

    int m_Width, m_Height;
    int m_PixelWidth, m_PixelHeight;
    float m_ScaleX = 1, m_ScaleY = 1;
    bool m_SmoothMinified = false;
    std::vector<Color32> m_Pixels;
    struct Halvings {
        std::weak_ptr<const Texture2D> source;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        std::vector<Level> levels;  // levels[i] is the texture halved i + 1 times
    };
    std::map<const Texture2D*, Halvings> m_Halvings;
    uint64_t m_Frame = 0;
    // The clip as target pixel bounds: columns [x0, x1), rows [y0, y1), rows counted from the bottom.
    int m_X0 = 0, m_Y0 = 0, m_X1 = 0, m_Y1 = 0;
};

// The software target at width x height: what a run without a display draws into.
std::unique_ptr<GraphicsDevice> CreateSoftwareGraphicsDevice(int width, int height);

}  // namespace Engine
