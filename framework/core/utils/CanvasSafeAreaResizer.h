#pragma once
// Fits a child panel of a canvas to the screen's safe area, and reports screen changes. Only
// the first live resizer polls the screen; it refits every resizer when the safe area moves.
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Korvalen::Utils {

class CanvasSafeAreaResizer : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> safeAreaTransform;  // the panel to fit

    static Engine::Action<>& OnResolutionOrOrientationChanged();
    static const std::vector<CanvasSafeAreaResizer*>& helpers();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ApplySafeArea();
};

}  // namespace Korvalen::Utils
