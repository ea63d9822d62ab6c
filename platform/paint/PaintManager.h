#pragma once
// A paint surface on a scene object: a stack of layers of CPU pixels composited into one result
// texture that a sprite shows, a brush, and the paint object that draws with it.
//
// The surface lies on the object like a sprite: `width` x `height` texture pixels at
// `pixelsPerUnit` pixels per world unit, placed by `pivot` at the object's position and scaled by
// its world scale (rotation is not taken into account). Painting goes into the current layer
// (the last one added, unless chosen); once a frame (late update, while enabled) pending
// strokes are drawn and the changed part of the result is composited and marked for upload.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/paint/Brush.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintObject.h"
#include "platform/paint/PaintRaster.h"
#include "platform/paint/SurfaceMapping.h"
#include "platform/render/Texture.h"

namespace Engine {

class PaintManager : public Component {
public:
    using ScreenToWorldFn = std::function<Vector3(Vector2 screenPosition)>;

    PaintManager();
    ~PaintManager() override;

    // --- set-up (before Init) ---
    int width = 0, height = 0;                 // surface size; 0: the source texture's size
    std::shared_ptr<Texture2D> sourceTexture;  // seeds the first layer when Init adds it
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    Brush brush;
    // The camera's screen-to-world mapping; empty: the kit-wide default below, and without
    // one the main camera's.
    ScreenToWorldFn screenToWorld;
    static void SetDefaultScreenToWorld(ScreenToWorldFn fn);

    // Makes the surface (size, result texture, paint object) and, when no layer has been
    // added yet, one layer seeded from `sourceTexture` (blank without one). Runs at most once;
    // Start runs it too.
    void Init();
    bool isInitialized() const { return m_Initialized; }

    // --- layers (index 0 at the bottom) ---
    // A blank (transparent) layer, named "Layer <n>" when no name is given; it becomes current.
    std::shared_ptr<PaintLayer> AddLayer(const std::string& name = "");
    // A layer holding a copy of `seed` scaled to the surface; it becomes current.
    std::shared_ptr<PaintLayer> AddLayer(const std::string& name, const std::shared_ptr<const Texture2D>& seed);
    // False (with a warning) for an index out of range or a layer not on this surface. When
    // the current layer goes, the top layer becomes current.
    bool RemoveLayer(int index);
    bool RemoveLayer(const std::shared_ptr<PaintLayer>& layer);
    const std::vector<std::shared_ptr<PaintLayer>>& layers() const { return m_Layers; }
    int layerCount() const { return static_cast<int>(m_Layers.size()); }
    int currentLayerIndex() const { return m_Current; }
    std::shared_ptr<PaintLayer> currentLayer() const;
    void SetCurrentLayer(int index);

    // --- painting ---
    PaintObject* paintObject();
    // Replaces the paint object with one of the game's kind, bound to this manager.
    template <class T, class... Args>
    T* UsePaintObject(Args&&... args) {
        auto p = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = p.get();
        m_PaintObject = std::move(p);
        return raw;
    }
    // Every pixel of the current layer becomes `c` (clear it with (0, 0, 0, 0)).
    void FillWithColor(Color c);
    // The current layer becomes the pattern, repeated from the bottom-left corner.
    void FillWithTexture(const Texture2D& pattern);
    // Draws pending strokes and composites the layers into the result now.
    void Render();

    // The composite of the layers, and a sprite showing it with this surface's pivot and scale.
    std::shared_ptr<Texture2D> result();
    std::shared_ptr<Sprite> resultSprite();

    // --- mapping ---
    SurfaceMapping mapping();
    std::optional<Vector2> WorldToTexture(Vector3 world);
    std::optional<Vector2> ScreenToTexture(Vector2 screen);

    // --- for the paint object and tools ---
    // Draws stroke points on the current layer (nothing without one); `continues` goes on with
    // the stroke of the previous call (see StrokeRasterizer).
    void DrawStroke(const std::vector<StrokePoint>& points, const Brush& b, bool continues);
    void EndStroke() { m_Raster.EndStroke(); }
    void MarkDirty(IntRect area);
    void MarkAllDirty();
    int surfaceWidth();
    int surfaceHeight();

    void Start() override;
    void LateUpdate() override;

private:
    void EnsureSurface();
    std::shared_ptr<PaintLayer> MakeLayer(const std::string& name);

    bool m_SurfaceReady = false;
    bool m_Initialized = false;
    int m_W = 1, m_H = 1;
    int m_LayerSerial = 0;
    std::vector<std::shared_ptr<PaintLayer>> m_Layers;
    int m_Current = -1;
    std::shared_ptr<Texture2D> m_Result;
    std::shared_ptr<Sprite> m_Sprite;
    std::unique_ptr<PaintObject> m_PaintObject;
    StrokeRasterizer m_Raster;
    IntRect m_Dirty;
};

}  // namespace Engine
