/*
 * Draws the scene through one graphics device, held here, and writes requested screenshots.
 * Install puts a render hook into the runtime once; that hook, Capture and direct callers all go
 * through RenderFrame, which finds or makes the device, runs DrawScene and ends the frame.
 * DrawScene gathers layers from the draw hooks, leaves out covered cameras, then draws the
 * remaining cameras' renderers and layers through one batch. The state is in file-level variables,
 * so it is shared by the whole process.
 */
#include "platform/render/RenderKit.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/Renderer.h"

namespace Engine {

namespace {
bool g_Installed = false;
std::unique_ptr<GraphicsDevice> g_Device;
// True when EnsureDevice made g_Device; only such a device is replaced when the screen size
// changes.
bool g_SoftwareDevice = false;
bool g_Enabled = false;
int g_DrawCalls = 0;
std::vector<std::string> g_Requests;
std::vector<RenderKit::DrawHook> g_DrawHooks;

GraphicsDevice* EnsureDevice() {
    int w = Screen::width(), h = Screen::height();
    if (g_Device && g_SoftwareDevice && (g_Device->width() != w || g_Device->height() != h)) g_Device.reset();
    if (!g_Device) {
        if (Backend* backend = Runtime::backend()) g_Device = backend->CreateOffscreenDevice(w, h);
        g_SoftwareDevice = true;
        if (!g_Device) Debug::LogError("Render: no software renderer available");
    }
    return g_Device.get();
}

bool ClearsViewport(const Camera* cam) {
    return cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor;
}

bool Covers(const RectInt& outer, const RectInt& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Cameras whose whole viewport a later camera clears leave nothing on screen: they are not drawn.
std::vector<Camera*> VisibleCameras(const std::vector<Camera*>& cameras) {
    // Only a single later camera can cover: two that clear the left and right halves do not hide a
    // full-screen one beneath them.
    std::vector<Camera*> out;
    for (size_t i = 0; i < cameras.size(); ++i) {
        const RectInt r = ToRectInt(cameras[i]->pixelRect());
        bool covered = false;
        for (size_t j = i + 1; j < cameras.size() && !covered; ++j)
            covered = ClearsViewport(cameras[j]) && Covers(ToRectInt(cameras[j]->pixelRect()), r);
        if (!covered) out.push_back(cameras[i]);
    }
    return out;
}

void DrawScene(GraphicsDevice& dev) {
    std::vector<RenderKit::DrawLayer> layers;
    // Hooks run first and fill `layers`; after this it must not change, as the entries below keep
    // pointers into it.
    for (const auto& hook : g_DrawHooks) hook(layers, dev.height());
    std::vector<Camera*> cameras = VisibleCameras(Camera::allCameras());
    std::vector<Renderer*> renderers;
    for (Renderer* r : GameObject::FindObjectsOfType<Renderer>())
        if (r->enabled()) renderers.push_back(r);

    dev.BeginFrame();
    RenderBatch batch(dev);
    batch.SetClip(std::nullopt);
    // Black where no camera clears; not needed when the first camera clears the whole target.
    const bool firstClearsAll = !cameras.empty() && ClearsViewport(cameras.front()) &&
                                Covers(ToRectInt(cameras.front()->pixelRect()), {0, 0, dev.width(), dev.height()});
    if (!firstClearsAll) dev.Clear(Color::black());
    for (Camera* cam : cameras) {
        Rect vp = cam->pixelRect();
        batch.SetClip(ToRectInt(vp));
        if (ClearsViewport(cam)) {
            // Clear goes straight to the device, so pending triangles must be drawn first. SetClip
            // flushes only if the rectangle changed, which it does not for two cameras in a row
            // with the same viewport.
            batch.Flush();
            dev.Clear(cam->backgroundColor.WithAlpha(1.0f));
        }
        struct Entry {
            int order;
            int kind;  // 0 renderer, 1 canvas
            float distance;
            Renderer* renderer;
            const RenderKit::DrawLayer* layer;
        };
        std::vector<Entry> entries;
        for (Renderer* r : renderers)
            if (cam->IsLayerVisible(r->gameObject()->layer()))
                entries.push_back(
                    {r->sortingOrder, 0, r->transform()->position().z - cam->transform()->position().z, r, nullptr});
        // A layer tied to a camera that VisibleCameras left out is not drawn.
        for (const RenderKit::DrawLayer& l : layers)
            if (l.camera == cam) entries.push_back({l.sortingOrder, 1, 0, nullptr, &l});
        // At equal order, renderers at distances 10 and 5 draw in that sequence, then the
        // canvases; the stable sort keeps full ties in the order they were gathered.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.distance > b.distance;
        });
        for (const Entry& e : entries) {
            if (e.renderer) {
                // A layer drawn before this may have changed the clip; setting the same one again
                // costs no flush.
                batch.SetClip(ToRectInt(vp));
                e.renderer->Draw(batch, *cam);
            } else {
                e.layer->draw(batch, vp);
            }
        }
    }
    for (const RenderKit::DrawLayer& l : layers)
        if (!l.camera) l.draw(batch, std::nullopt);
    batch.SetClip(std::nullopt);
    // Must come before drawCalls is read, or the last batch would go uncounted.
    batch.Flush();
    g_DrawCalls = batch.drawCalls();
}

void RegisterLoaders() {
    Resources::RegisterLoader<Texture2D>([](const std::string& path) -> std::shared_ptr<Texture2D> {
        auto file = Resources::Resolve(path, {".png", ".jpg", ".jpeg"});
        if (!file) return nullptr;
        auto t = Texture2D::LoadFromFile(file->string());
        // Takes the last part of the path as asked for: "ui/star" gives "star".
        if (t) t->name = std::filesystem::path(path).filename().string();
        return t;
    });
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        auto tex = Resources::Load<Texture2D>(path);
        if (!tex) return nullptr;
        auto s = Sprite::FromTexture(tex);
        s->name = tex->name;
        return s;
    });
}

// Runs during static initialisation, so loading a texture or sprite does not have to wait for
// Install.
const bool g_LoadersRegistered = [] {
    RegisterLoaders();
    return true;
}();
}  // namespace

void RenderKit::Install() {
    if (g_Installed) return;
    g_Installed = true;
    RegisterLoaders();
    Runtime::AddFrameHook(FramePhase::Render, [] {
        if (!g_Enabled && g_Requests.empty()) return;
        // A failed draw leaves the requests queued for a later frame.
        if (!RenderFrame()) return;
        auto requests = std::move(g_Requests);
        // A moved-from vector has no guaranteed content, hence the explicit clear.
        g_Requests.clear();
        if (requests.empty()) return;
        auto pixels = g_Device->ReadPixels();
        for (const auto& file : requests)
            if (!pixels || !pixels->SavePng(file)) Debug::LogError("Render: could not save screenshot " + file);
    });
    Runtime::AddResetHook([] { g_Requests.clear(); });
}

void RenderKit::AddDrawHook(DrawHook hook) { g_DrawHooks.push_back(std::move(hook)); }

void RenderKit::SetDevice(std::unique_ptr<GraphicsDevice> device) {
    // Takes ownership and frees the previous device. After a null, the next RenderFrame tries to
    // make an off-screen one.
    g_Device = std::move(device);
    g_SoftwareDevice = false;
}

GraphicsDevice* RenderKit::device() { return g_Device.get(); }
void RenderKit::SetEnabled(bool on) { g_Enabled = on; }
bool RenderKit::enabled() { return g_Enabled; }
int RenderKit::lastDrawCalls() { return g_DrawCalls; }

bool RenderKit::RenderFrame() {
    Install();
    // A device handed in through SetDevice is used as it is, with no size check.
    GraphicsDevice* dev = g_SoftwareDevice || !g_Device ? EnsureDevice() : g_Device.get();
    if (!dev) return false;
    DrawScene(*dev);
    dev->EndFrame();
    return true;
}

std::shared_ptr<Texture2D> RenderKit::Capture() {
    if (!RenderFrame()) return nullptr;
    return g_Device->ReadPixels();
}

void RenderKit::RequestScreenshot(const std::string& file) {
    Install();
    g_Requests.push_back(file);
}

bool RenderKit::SaveScreenshot(const std::string& file) {
    auto pixels = Capture();
    return pixels && pixels->SavePng(file);
}

}  // namespace Engine
