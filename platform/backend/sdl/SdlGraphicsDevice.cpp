/*
 * Draws textured triangles through an SDL renderer, either one handed in or a software one that
 * paints into a memory surface. BeginFrame starts a frame, refreshing the scale, lifting the clip
 * and pruning the texture cache; clips, clears and triangles follow, and EndFrame flushes them.
 * DrawTriangles gets its textures from Upload, which keeps SDL copies keyed by the source's
 * address. Positions, clips and pixel rows are flipped, since the engine's origin is at the bottom
 * left and SDL's at the top left.
 */
#include "platform/backend/sdl/SdlGraphicsDevice.h"

#include <cstring>

#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine/Log.h"
#include "platform/render/SoftwareGraphicsDevice.h"

namespace Engine {

// Width and height are the logical screen size and must be positive, as UpdateScale divides by
// them. A surface passed in is freed by the destructor whatever ownsRenderer says.
SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer, int width, int height, bool ownsRenderer,
                                     SDL_Surface* surface)
    : m_Renderer(renderer), m_Surface(surface), m_Width(width), m_Height(height), m_OwnsRenderer(ownsRenderer) {
    UpdateScale();
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    // Textures go before the renderer that made them, and the surface goes last because a software
    // renderer draws into it.
    for (auto& [k, c] : m_Textures)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (m_OwnsRenderer && m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("Render: software surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Debug::LogError(std::string("Render: software renderer: ") + SDL_GetError());
        // No device owns the surface yet, so it is freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlGraphicsDevice>(r, width, height, true, surface);
}

std::unique_ptr<GraphicsDevice> CreateSdlOffscreenDevice(int width, int height) {
    return SdlGraphicsDevice::CreateSoftware(width, height);
}

HeadlessDevices SdlHeadlessDevicesWithScreenshots() {
    HeadlessDevices devices = SdlHeadlessDevices();
    devices.offscreen = CreateSoftwareGraphicsDevice;
    return devices;
}

// Output pixels per screen pixel: a 540-wide output for a 1080-wide screen gives 0.5. If the
// output size is unknown, the scale is 1.
void SdlGraphicsDevice::UpdateScale() {
    int ow = m_Width, oh = m_Height;
    if (SDL_GetRendererOutputSize(m_Renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = m_Width;
        oh = m_Height;
    }
    m_ScaleX = static_cast<float>(ow) / static_cast<float>(m_Width);
    m_ScaleY = static_cast<float>(oh) / static_cast<float>(m_Height);
}

void SdlGraphicsDevice::BeginFrame() {
    ++m_Frame;
    UpdateScale();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_ClipEmpty = false;
    // Textures whose source is gone or unused for a while are let go.
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        // An entry last used at frame 100 is dropped at frame 701, the first time the difference
        // exceeds 600. Dropping one costs no more than a new upload if its source is drawn again.
        if (it->second.source.expired() || m_Frame - it->second.lastUsed > 600) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlGraphicsDevice::SetClip(std::optional<RectInt> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        m_ClipEmpty = false;
        return;
    }
    // An empty clip is kept as a flag that makes Clear and DrawTriangles return early; the
    // renderer's own clip is left as it was.
    m_ClipEmpty = clip->width <= 0 || clip->height <= 0;
    if (m_ClipEmpty) return;
    // Screen pixels (origin bottom-left) to output pixels (origin top-left).
    float x0 = static_cast<float>(clip->x) * m_ScaleX, x1 = static_cast<float>(clip->x + clip->width) * m_ScaleX;
    float y0 = static_cast<float>(m_Height - clip->y - clip->height) * m_ScaleY,
          y1 = static_cast<float>(m_Height - clip->y) * m_ScaleY;
    SDL_Rect r{static_cast<int>(x0 + 0.5f), static_cast<int>(y0 + 0.5f), 0, 0};
    // Sizes come from rounded edges, not from a rounded width, so neighbouring clips meet without
    // a gap or overlap. At scale 0.5, x = 3 with width 3 covers 2 to 3, and a clip starting at 6
    // begins at 3.
    r.w = static_cast<int>(x1 + 0.5f) - r.x;
    r.h = static_cast<int>(y1 + 0.5f) - r.y;
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void SdlGraphicsDevice::Clear(Color c) {
    if (m_ClipEmpty) return;
    Color32 k = Color32::From(c);
    SDL_SetRenderDrawColor(m_Renderer, k.r, k.g, k.b, k.a);
    // SDL_RenderClear ignores the clip, so it serves only when there is none. Otherwise the clip's
    // rectangle is filled with blending off, so that a translucent colour replaces the pixels as a
    // clear would.
    if (!SDL_RenderIsClipEnabled(m_Renderer)) {
        SDL_RenderClear(m_Renderer);
        return;
    }
    SDL_Rect clip;
    SDL_RenderGetClipRect(m_Renderer, &clip);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(m_Renderer, &clip);
}

// Returns the cached copy when source, version and size all match. A new version of the same size
// refills the existing SDL texture; a new size or source replaces it. Null means SDL could not
// create one, and the next draw tries again.
SDL_Texture* SdlGraphicsDevice::Upload(const std::shared_ptr<Texture2D>& tex) {
    Cached& c = m_Textures[tex.get()];
    c.lastUsed = m_Frame;
    // A new texture can be allocated at the address of a dead one, so the key alone proves
    // nothing; the weak pointer tells them apart. A newly made entry has no source and counts as
    // stale too.
    bool stale = c.source.lock() != tex;
    if (c.texture && !stale && c.version == tex->version() && c.w == tex->width() && c.h == tex->height())
        return c.texture;
    if (c.texture && (stale || c.w != tex->width() || c.h != tex->height())) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                      tex->height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture,
                                tex->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    c.source = tex;
    c.version = tex->version();
    c.w = tex->width();
    c.h = tex->height();
    // Textures keep the bottom row first; SDL wants the top row first.
    const auto& px = tex->GetPixels32();
    std::vector<Color32> flipped(px.size());
    // With four rows, SDL's row 0 is taken from stored row 3.
    for (int y = 0; y < c.h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * c.w], &px[static_cast<size_t>(c.h - 1 - y) * c.w],
                    static_cast<size_t>(c.w) * sizeof(Color32));
    SDL_UpdateTexture(c.texture, nullptr, flipped.data(), c.w * 4);
    return c.texture;
}

// Indices go to SDL unchanged, so they must come in threes and stay within vertices. Without an
// SDL texture the triangles show their vertex colours alone.
void SdlGraphicsDevice::DrawTriangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                                      const std::vector<int>& indices) {
    if (m_ClipEmpty || vertices.empty() || indices.empty()) return;
    SDL_Texture* t = texture ? Upload(texture) : nullptr;
    m_Scratch.resize(vertices.size());
    float h = static_cast<float>(m_Height);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        m_Scratch[i].position = {v.position.x * m_ScaleX, (h - v.position.y) * m_ScaleY};
        m_Scratch[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        // Upload has turned the rows over, so v is turned too: v = 0, the bottom of the source,
        // becomes 1.
        m_Scratch[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, t, m_Scratch.data(), static_cast<int>(m_Scratch.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// SDL batches its commands; the flush carries them out without presenting anything.
void SdlGraphicsDevice::EndFrame() { SDL_RenderFlush(m_Renderer); }

// The result has the size of the renderer's output, which may differ from the logical size, and
// its rows are turned back to bottom first. Null on failure.
std::shared_ptr<Texture2D> SdlGraphicsDevice::ReadPixels() {
    int w = m_Width, h = m_Height;
    if (SDL_GetRendererOutputSize(m_Renderer, &w, &h) != 0) return nullptr;
    std::vector<Color32> buf(static_cast<size_t>(w) * h);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buf.data(), w * 4) != 0) {
        Debug::LogError(std::string("Render: read pixels: ") + SDL_GetError());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    auto& out = tex->pixels();
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w], &buf[static_cast<size_t>(h - 1 - y) * w],
                    static_cast<size_t>(w) * sizeof(Color32));
    tex->Apply();
    return tex;
}

}  // namespace Engine
