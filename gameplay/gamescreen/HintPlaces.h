#pragma once
// Keeps each shown hint off the drawing: it sits in the first of its places whose rectangle on
// screen overlaps neither the drawing (the stage's lines through the game camera) nor a shown
// control (the palette, the confirm button, the top bar's buttons), and stays there while that
// holds. The places, in the safe area's 1080 x 1920 layout: the palette's band (free while no
// colour is to be picked), just above the palette, just under the order bubble, and, when a
// close-up fills all of those, the level title's place in the top bar (the title gives way while
// a hint is there). When none is free, the place that covers the least of the drawing.
#include <cstddef>
#include <vector>

#include "platform/engine.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine
class GameManager;
class GameplayController;

// A UI rectangle in screen pixels (origin bottom-left), through the camera its canvas is drawn
// by; empty outside a canvas.
Engine::Rect OnScreen(Engine::RectTransform* rt);

class HintPlaces : public Engine::Component {
public:
    Engine::Ref<GameplayController> controller;
    std::vector<Engine::Ref<Engine::RectTransform>> hints;
    std::vector<Engine::Ref<Engine::RectTransform>> controls;
    Engine::Ref<Engine::GameObject> title;

    void LateUpdate() override;

private:
    struct Place {
        Engine::Vector2 anchor;
        float y;  // of the hint's centre, from the anchor's edge
    };
    static constexpr float kTitleY = -110.0f;  // the level title's centre, from the top
    static constexpr size_t kPlaces = 4;
    using Places = Place[kPlaces];

    // Moves the hint to the first free place, or to the one covering the least of the drawing.
    void Settle(Engine::RectTransform* hint, const Engine::Rect& drawing, const Places& places) const;
    static void MoveTo(Engine::RectTransform* rt, const Place& place);
    static bool OnAPlace(Engine::RectTransform* rt, const Places& places);
    static float Overlap(const Engine::Rect& a, const Engine::Rect& b);
    bool OnControl(Engine::RectTransform* hint) const;
    bool Free(Engine::RectTransform* hint, const Engine::Rect& drawing) const;

    // The lines' extent in the world (fixed for a stage), through the camera and cut to the
    // screen; empty before the stage is there.
    Engine::Rect DrawingOnScreen(GameplayController& game, Engine::Camera& cam);
    static Engine::Rect WorldExtent(const ::GameManager& stage);

    Engine::Ref<::GameManager> m_Stage;
    Engine::Rect m_World;
    std::vector<bool> m_Shown;  // per hint, at the last frame
};
