#pragma once
// Measures the average colour of a paint manager's result and reports it: once on its first
// frame, then about every `interval` seconds of game time while the surface keeps changing.
// With `skipTransparentPixels`, only the pixels that are not transparent in the current
// layer's source texture are counted (the picture's own shape); pixels erased since still
// count, with their alpha 0.
#include <memory>

#include "platform/engine/Action.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/paint/AverageColor.h"

namespace Engine {

class PaintManager;

class AverageColorCalculator : public Component {
public:
    Ref<PaintManager> paintManager;
    bool skipTransparentPixels = true;
    float interval = 1.0f;
    Action<Color> OnAverageColorCalculated;

    // Measures now (clear when there is no paint manager).
    Color Calculate();
    Color averageColor() const { return m_Last; }

    void Update() override;

private:
    const PixelMask* Mask(PaintManager& pm);
    Color m_Last = Color::clear();
    bool m_Reported = false;
    float m_Elapsed = 0;
    uint64_t m_MeasuredVersion = 0;
    std::shared_ptr<const Texture2D> m_MaskSource;
    PixelMask m_Mask;
};

}  // namespace Engine
