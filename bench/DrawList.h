#pragma once
// A frame's drawing as the renderer hands it to its device, recorded once and replayed: through
// the software device at any pixel size, and through pixman (nearest filter, OVER, an affine
// transform per quad, a solid colour for tints: through a white texture as its mask, or as the
// mask of any other) as the yardstick.
#include <pixman.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace DrawListBench {

struct Op {
    enum Kind { Clip, Clear, Draw } kind;
    std::optional<Engine::RectInt> clip;
    Engine::Color color;
    std::shared_ptr<Engine::Texture2D> texture;
    std::vector<Engine::Vertex> vertices;
    std::vector<int> indices;
};

// A device that keeps every call of the frames it sees, passing each on to `inner`.
class Recorder : public Engine::GraphicsDevice {
public:
    explicit Recorder(std::unique_ptr<Engine::GraphicsDevice> inner) : m_Inner(std::move(inner)) {}
    std::vector<Op> ops;  // the last frame's

    int width() const override { return m_Inner->width(); }
    int height() const override { return m_Inner->height(); }
    void BeginFrame() override {
        ops.clear();
        m_Inner->BeginFrame();
    }
    void SetClip(std::optional<Engine::RectInt> clip) override {
        ops.push_back({Op::Clip, clip, {}, nullptr, {}, {}});
        m_Inner->SetClip(clip);
    }
    void Clear(Engine::Color color) override {
        ops.push_back({Op::Clear, std::nullopt, color, nullptr, {}, {}});
        m_Inner->Clear(color);
    }
    void DrawTriangles(const std::shared_ptr<Engine::Texture2D>& texture, const std::vector<Engine::Vertex>& vertices,
                       const std::vector<int>& indices) override {
        // Textures are copied: the live ones go on changing (or go) after the frame.
        std::shared_ptr<Engine::Texture2D> copy;
        if (texture) {
            auto& kept = m_Copies[texture.get()];
            if (!kept || kept->version != texture->version()) {
                kept = std::make_shared<Kept>();
                kept->version = texture->version();
                kept->texture = std::make_shared<Engine::Texture2D>(*texture);
            }
            copy = kept->texture;
        }
        ops.push_back({Op::Draw, std::nullopt, {}, copy, vertices, indices});
        m_Inner->DrawTriangles(texture, vertices, indices);
    }
    void EndFrame() override { m_Inner->EndFrame(); }
    std::shared_ptr<Engine::Texture2D> ReadPixels() override { return m_Inner->ReadPixels(); }

private:
    struct Kept {
        uint64_t version = 0;
        std::shared_ptr<Engine::Texture2D> texture;
    };
    std::unique_ptr<Engine::GraphicsDevice> m_Inner;
    std::map<const Engine::Texture2D*, std::shared_ptr<Kept>> m_Copies;
};

inline void Replay(const std::vector<Op>& ops, Engine::GraphicsDevice& device) {
    device.BeginFrame();
    for (const Op& op : ops) {
        if (op.kind == Op::Clip)
            device.SetClip(op.clip);
        else if (op.kind == Op::Clear)
            device.Clear(op.color);
        else
            device.DrawTriangles(op.texture, op.vertices, op.indices);
    }
    device.EndFrame();
}

// The same frame through pixman into a `width` x `height` buffer (screen pixels), rows bottom
// first as the software device keeps them. Textures are converted to premultiplied images once.
class PixmanReplay {
public:
    PixmanReplay(const std::vector<Op>& ops, int width, int height);
    ~PixmanReplay();
    PixmanReplay(const PixmanReplay&) = delete;
    PixmanReplay& operator=(const PixmanReplay&) = delete;
    void Draw();
    const std::vector<uint32_t>& pixels() const { return m_Pixels; }
    // Quads drawn by an affine transform, and triangles drawn otherwise (pixman's triangles).
    int quads() const { return m_Quads; }
    int triangles() const { return m_Triangles; }

private:
    struct Image {
        std::vector<uint32_t> bits;
        pixman_image_t* image = nullptr;
        bool white = false;  // every texel that shows is white
    };
    pixman_image_t* Source(const std::shared_ptr<Engine::Texture2D>& texture);
    void DrawOp(const Op& op);

    const std::vector<Op>& m_Ops;
    int m_Width, m_Height;
    std::vector<uint32_t> m_Pixels;
    pixman_image_t* m_Target = nullptr;
    pixman_box32_t m_Clip{};
    std::map<const Engine::Texture2D*, Image> m_Images;
    int m_Quads = 0, m_Triangles = 0;
};

}  // namespace DrawListBench
