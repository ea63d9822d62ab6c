#pragma once
// A sprite in the world at its transform, pivot at the transform's position.
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    void Awake() override;
    // World size at scale 1: the sprite's size when Simple, the set size when Sliced.
    Vector2 size() const;
    void SetSize(Vector2 s) { m_Size = s; }
    Bounds bounds() const override;
    void Draw(RenderBatch& batch, const Camera& camera) override;

private:
    Rect LocalRect() const;
    Vector2 m_Size{1, 1};
};

}  // namespace Engine
