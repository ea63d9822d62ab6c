/*
 * Makes a paint surface on first use, keeps its stack of layers and turns painting into changed
 * pixels of one result texture. Strokes reach the current layer through DrawStroke, fills write to
 * it directly, and both widen m_Dirty. Render lets the paint object draw its waiting points, then
 * composites that rectangle. m_Raster remembers what the running stroke has covered, so changing
 * the layer stack or the current layer ends the stroke.
 */
#include "platform/paint/PaintManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace Engine {

namespace {
PaintManager::ScreenToWorldFn& DefaultScreenToWorld() {
    static PaintManager::ScreenToWorldFn fn;
    return fn;
}
}  // namespace

PaintManager::PaintManager() = default;
PaintManager::~PaintManager() = default;

// The default is looked up at each conversion, so a new one also reaches managers already made.
void PaintManager::SetDefaultScreenToWorld(ScreenToWorldFn fn) { DefaultScreenToWorld() = std::move(fn); }

// The first call settles the size; width, height and sourceTexture set later do not change it.
// Each side falls back by itself: width 512 and height 0 with a 256 x 128 source give 512 x 128.
void PaintManager::EnsureSurface() {
    if (m_SurfaceReady) return;
    m_W = width > 0 ? width : (sourceTexture ? sourceTexture->width() : 0);
    m_H = height > 0 ? height : (sourceTexture ? sourceTexture->height() : 0);
    if (m_W <= 0 || m_H <= 0) {
        Debug::LogError("PaintManager: " + name() + " has neither a size nor a source texture");
        m_W = m_H = 1;
    }
    m_Result = std::make_shared<Texture2D>(m_W, m_H);
    m_Result->name = name();
    m_Result->Fill(Color32{});
    if (!m_PaintObject) m_PaintObject = std::make_unique<PaintObject>(*this);
    m_SurfaceReady = true;
    MarkAllDirty();
}

void PaintManager::Init() {
    EnsureSurface();
    if (m_Initialized) return;
    m_Initialized = true;
    if (m_Layers.empty()) {
        if (sourceTexture)
            AddLayer("", sourceTexture);
        else
            AddLayer();
    }
    Render();
}

void PaintManager::Start() { Init(); }

int PaintManager::surfaceWidth() {
    EnsureSurface();
    return m_W;
}

int PaintManager::surfaceHeight() {
    EnsureSurface();
    return m_H;
}

// Callers rely on the surface being made here before they use m_W and m_H. The serial counts named
// layers too and is not taken back: after a first layer "Ink", an unnamed one is "Layer 2".
std::shared_ptr<PaintLayer> PaintManager::MakeLayer(const std::string& layerName) {
    EnsureSurface();
    auto layer = std::make_shared<PaintLayer>();
    ++m_LayerSerial;
    layer->name = layerName.empty() ? "Layer " + std::to_string(m_LayerSerial) : layerName;
    return layer;
}

std::shared_ptr<PaintLayer> PaintManager::AddLayer(const std::string& layerName) {
    auto layer = MakeLayer(layerName);
    layer->texture = std::make_shared<Texture2D>(m_W, m_H);
    layer->texture->Fill(Color32{});
    layer->texture->name = layer->name;
    m_Layers.push_back(layer);
    m_Current = layerCount() - 1;
    // The coverage recorded so far belongs to the previous layer; kept, it would make pixels of
    // the new layer count as already painted.
    m_Raster.EndStroke();
    MarkAllDirty();
    return layer;
}

std::shared_ptr<PaintLayer> PaintManager::AddLayer(const std::string& layerName,
                                                   const std::shared_ptr<const Texture2D>& seed) {
    if (!seed) return AddLayer(layerName);
    auto layer = MakeLayer(layerName);
    layer->texture = PaintRaster::Resized(*seed, m_W, m_H);
    layer->texture->name = layer->name;
    if (seed->width() == m_W && seed->height() == m_H)
        layer->source = seed;
    else
        layer->source = PaintRaster::Resized(*seed, m_W, m_H);
    m_Layers.push_back(layer);
    m_Current = layerCount() - 1;
    m_Raster.EndStroke();
    MarkAllDirty();
    return layer;
}

bool PaintManager::RemoveLayer(int index) {
    if (index < 0 || index >= layerCount()) {
        Debug::LogWarning("PaintManager: " + name() + " has no layer " + std::to_string(index) + " to remove");
        return false;
    }
    m_Layers.erase(m_Layers.begin() + index);
    // With layers 0 to 2 and 2 current, removing 0 leaves 1 current, which is the same layer.
    // Removing the last remaining layer gives -1, for which currentLayer answers null.
    if (m_Current == index)
        m_Current = layerCount() - 1;
    else if (m_Current > index)
        --m_Current;
    m_Raster.EndStroke();
    MarkAllDirty();
    return true;
}

bool PaintManager::RemoveLayer(const std::shared_ptr<PaintLayer>& layer) {
    auto it = std::find(m_Layers.begin(), m_Layers.end(), layer);
    if (!layer || it == m_Layers.end()) {
        Debug::LogWarning("PaintManager: " + name() + " does not hold the layer to remove");
        return false;
    }
    return RemoveLayer(static_cast<int>(it - m_Layers.begin()));
}

std::shared_ptr<PaintLayer> PaintManager::currentLayer() const {
    return m_Current >= 0 && m_Current < layerCount() ? m_Layers[m_Current] : nullptr;
}

void PaintManager::SetCurrentLayer(int index) {
    if (index < 0 || index >= layerCount()) return;
    if (index != m_Current) m_Raster.EndStroke();
    m_Current = index;
}

PaintObject* PaintManager::paintObject() {
    EnsureSurface();
    return m_PaintObject.get();
}

void PaintManager::FillWithColor(Color c) {
    EnsureSurface();
    if (auto layer = currentLayer()) {
        PaintRaster::FillColor(*layer->texture, Color32::From(c));
        MarkAllDirty();
    }
}

void PaintManager::FillWithTexture(const Texture2D& pattern) {
    EnsureSurface();
    if (auto layer = currentLayer()) {
        PaintRaster::FillPattern(*layer->texture, pattern);
        MarkAllDirty();
    }
}

void PaintManager::DrawStroke(const std::vector<StrokePoint>& points, const Brush& b, bool continues) {
    EnsureSurface();
    auto layer = currentLayer();
    if (!layer) return;
    MarkDirty(m_Raster.DrawStroke(*layer->texture, points, b, continues));
}

// Grows to one bounding box, so dabs in opposite corners make the whole area between them dirty.
// Changing a layer's opacity or enabled marks nothing; the caller has to do it.
void PaintManager::MarkDirty(IntRect area) { m_Dirty.Include(area); }

void PaintManager::MarkAllDirty() { m_Dirty = IntRect::Full(m_W, m_H); }

void PaintManager::Render() {
    EnsureSurface();
    // This must come before the dirty test, as drawing the waiting points makes m_Dirty grow.
    if (m_PaintObject) m_PaintObject->RenderPending();
    if (m_Dirty.empty()) return;
    PaintRaster::Composite(m_Layers, *m_Result, m_Dirty);
    m_Dirty = {};
    m_Result->Apply();
}

void PaintManager::LateUpdate() {
    if (!m_SurfaceReady) return;
    if ((m_PaintObject && !m_PaintObject->isRendered) || !m_Dirty.empty()) Render();
}

std::shared_ptr<Texture2D> PaintManager::result() {
    EnsureSurface();
    return m_Result;
}

std::shared_ptr<Sprite> PaintManager::resultSprite() {
    EnsureSurface();
    // Built once, so pivot and pixelsPerUnit are read at the first call; later changes reach
    // mapping but not the sprite.
    if (!m_Sprite)
        m_Sprite = Sprite::Create(m_Result, Rect(0, 0, static_cast<float>(m_W), static_cast<float>(m_H)), pivot,
                                  pixelsPerUnit);
    return m_Sprite;
}

SurfaceMapping PaintManager::mapping() {
    EnsureSurface();
    SurfaceMapping m;
    m.width = m_W;
    m.height = m_H;
    Vector3 pos{}, scale{1, 1, 1};
    if (const Transform* t = transform()) {
        pos = t->position();
        scale = t->lossyScale();
    }
    // 200 pixels at 100 per unit and scale 1.5 give a width of 3; with pivot 0.5 at x = 1 the left
    // edge is -0.5. A mirrored object keeps a positive size.
    float w = static_cast<float>(m_W) / pixelsPerUnit * std::fabs(scale.x);
    float h = static_cast<float>(m_H) / pixelsPerUnit * std::fabs(scale.y);
    m.worldRect = Rect(pos.x - pivot.x * w, pos.y - pivot.y * h, w, h);
    return m;
}

std::optional<Vector2> PaintManager::WorldToTexture(Vector3 world) { return mapping().TryWorldToTexture(world); }

std::optional<Vector2> PaintManager::ScreenToTexture(Vector2 screen) {
    const ScreenToWorldFn& fn = screenToWorld ? screenToWorld : DefaultScreenToWorld();
    if (fn) return WorldToTexture(fn(screen));
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return WorldToTexture(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

}  // namespace Engine
