/*
 * Keeps a cached mask and the last measured texture version, so that an unchanged surface is not
 * measured again by Update. Calculate can also be called directly, and the version it stores then
 * holds back the next periodic report until the surface changes.
 */
#include "platform/paint/AverageColorCalculator.h"

#include "platform/engine/Time.h"
#include "platform/paint/PaintManager.h"

namespace Engine {

const PixelMask* AverageColorCalculator::Mask(PaintManager& pm) {
    if (!skipTransparentPixels) return nullptr;
    std::shared_ptr<const Texture2D> source;
    if (auto layer = pm.currentLayer()) source = layer->source;
    if (!source) return nullptr;
    if (source != m_MaskSource) {
        // Sources never change once seeded, so the mask is made once per source.
        m_Mask = PixelMask::FromOpaque(*source);
        // Holding the source keeps its address from being reused, so the pointer comparison stays
        // reliable.
        m_MaskSource = source;
    }
    return &m_Mask;
}

Color AverageColorCalculator::Calculate() {
    PaintManager* pm = paintManager.get();
    if (!pm) return Color::clear();
    auto tex = pm->result();
    m_Last = AverageColor(*tex, Mask(*pm));
    m_MeasuredVersion = tex->version();
    return m_Last;
}

void AverageColorCalculator::Update() {
    PaintManager* pm = paintManager.get();
    if (!pm) return;
    m_Elapsed += Time::deltaTime();
    // Time keeps adding up while nothing changes, so a change after a long pause is reported at
    // once.
    bool due = !m_Reported || (m_Elapsed >= interval && pm->result()->version() != m_MeasuredVersion);
    if (!due) return;
    m_Elapsed = 0;
    m_Reported = true;
    OnAverageColorCalculated.Invoke(Calculate());
}

}  // namespace Engine
