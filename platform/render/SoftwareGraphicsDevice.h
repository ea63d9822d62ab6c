#pragma once
// A graphics device that rasterises into memory: the target when there is no display (headless
// runs, screenshots, tests). Triangles are filled by pixel centre with a top-left rule, so two
// triangles sharing an edge cover each pixel once; textures are sampled at the nearest texel
// and blended as source over destination.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class SoftwareGraphicsDevice : public GraphicsDevice {
public:
    SoftwareGraphicsDevice(int width, int height);

    int width() const override { return m_Width; }
    int height() const override { return m_Height; }
    void BeginFrame() override;
    void SetClip(std::optional<RectInt> clip) override;
    void Clear(Color color) override;
    void DrawTriangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::shared_ptr<Texture2D> ReadPixels() override;

    // The target, bottom row first.
    const std::vector<Color32>& pixels() const { return m_Pixels; }

private:
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture2D* texture);

    int m_Width, m_Height;
    std::vector<Color32> m_Pixels;
    // The clip as pixel bounds: columns [x0, x1), rows [y0, y1), rows counted from the bottom.
    int m_X0 = 0, m_Y0 = 0, m_X1 = 0, m_Y1 = 0;
};

// The software target at width x height: what a run without a display draws into.
std::unique_ptr<GraphicsDevice> CreateSoftwareGraphicsDevice(int width, int height);

}  // namespace Engine
