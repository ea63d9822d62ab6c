/*
 * Grows bounding boxes point by point and gives renderers a zero-size default box.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Engine {

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are read before center and size change, since they are computed from them.
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace Engine
