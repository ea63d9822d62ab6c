#pragma once
// One layer of a paint surface: its own pixels, and the texture it was seeded from (scaled to
// the surface), which says which pixels belong to the picture at all.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace Engine {

class PaintLayer {
public:
    std::string name;
    bool enabled = true;
    float opacity = 1.0f;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<const Texture2D> source;  // null for a layer that started blank
};

}  // namespace Engine
