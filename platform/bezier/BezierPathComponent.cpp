#include "platform/bezier/BezierPathComponent.h"

#include "platform/engine/Transform.h"

namespace Engine {

void BezierPathComponent::SetPath(BezierPath localPath) {
    m_Local = std::move(localPath);
    m_WorldValid = false;
}

const BezierPath& BezierPathComponent::path() const {
    const Transform* t = transform();
    if (!t) return m_Local;
    // Parents can move without this transform's own version changing, so the check compares
    // where the transform puts three reference points.
    Vector3 frame[3] = {t->TransformPoint({0, 0, 0}), t->TransformPoint({1, 0, 0}), t->TransformPoint({0, 1, 0})};
    if (!m_WorldValid || !(frame[0] == m_Frame[0] && frame[1] == m_Frame[1] && frame[2] == m_Frame[2])) {
        m_World = m_Local.Transformed([t](Vector3 p) { return t->TransformPoint(p); });
        for (int i = 0; i < 3; ++i) m_Frame[i] = frame[i];
        m_WorldValid = true;
    }
    return m_World;
}

}  // namespace Engine
