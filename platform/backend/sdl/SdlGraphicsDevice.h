#pragma once
// The graphics device on an SDL renderer: a renderer scaled from the screen size, or a software
// renderer drawing into a surface in memory (the benchmarks' yardstick; windows draw through
// SoftwareGraphicsDevice).
#include <SDL.h>

#include <map>
#include <memory>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class SdlGraphicsDevice : public GraphicsDevice {
public:
    // Draws `width` x `height` screen pixels through `renderer` (owned when `ownsRenderer`).
    SdlGraphicsDevice(SDL_Renderer* renderer, int width, int height, bool ownsRenderer, SDL_Surface* surface = nullptr);
    ~SdlGraphicsDevice() override;
    static std::unique_ptr<SdlGraphicsDevice> CreateSoftware(int width, int height);

    int width() const override { return m_Width; }
    int height() const override { return m_Height; }
    void BeginFrame() override;
    void SetClip(std::optional<RectInt> clip) override;
    void Clear(Color color) override;
    void DrawTriangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void EndFrame() override;
    std::shared_ptr<Texture2D> ReadPixels() override;
    SDL_Renderer* renderer() const { return m_Renderer; }
    // SDL's software triangle filler loses precision on large textured triangles.
    bool needsSmallTriangles() const override { return true; }

private:
    struct Cached {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Upload(const std::shared_ptr<Texture2D>& tex);
    void UpdateScale();

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Surface;
    int m_Width, m_Height;
    bool m_OwnsRenderer;
    float m_ScaleX = 1, m_ScaleY = 1;
    bool m_ClipEmpty = false;
    uint64_t m_Frame = 0;
    std::map<const Texture2D*, Cached> m_Textures;
    std::vector<SDL_Vertex> m_Scratch;
};

}  // namespace Engine
