#pragma once
// While a segment is coloured the pencil stays in the free play area between the order bubble
// and the palette (screen pixels below), so a held pencil never slides under them out of sight:
// at an edge it stops going further out.
#include "platform/engine.h"

namespace Engine {
class Canvas;
}  // namespace Engine
class CmBehavior;
class GameplayController;

class KeepPencilInView : public Engine::Component {
public:
    Engine::Ref<GameplayController> controller;
    // As laid out on the 1080 x 1920 screen; elsewhere its margins to the safe area's edges
    // scale with the screen's canvas, as the bubble and the palette do.
    Engine::Rect area{30, 300, 1020, 1210};
    Engine::Ref<Engine::Canvas> canvas;

    Engine::Rect AreaOnScreen() const;
    void LateUpdate() override;

private:
    const CmBehavior* m_Segment = nullptr;
    bool m_WasInside = false;
};
