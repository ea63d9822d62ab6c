/*
 * Each builder creates a new object, sets it up and returns the component a test goes on to use,
 * while the object itself stays in the scene. Tests make a canvas first and then hand its
 * transform to the graphic builder as parent. Hits are read back by object name, so names should
 * differ within a scene.
 */
#pragma once
// Small builders for UI test scenes: canvases, images placed by their centre in the parent's
// lower-left frame, cameras and the event system.
#include "platform/engine.h"
#include "platform/ui.h"

namespace UiScene {

inline Engine::Canvas* MakeCanvas(const std::string& name, int order, Engine::Transform* parent = nullptr,
                                  bool raycaster = true) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* c = go->AddComponent<Engine::Canvas>();
    c->sortingOrder = order;
    // Graphics on a canvas are only hit through a raycaster, so pass false when testing a canvas
    // that relies on its parent's.
    if (raycaster) go->AddComponent<Engine::GraphicRaycaster>();
    return c;
}

template <class T = Engine::Image>
T* MakeGraphic(Engine::Transform* parent, const std::string& name, Engine::Vector2 center, Engine::Vector2 size,
               Engine::Color color = Engine::Color::white()) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    // With both anchors in the parent's lower-left corner the anchored position counts from there,
    // and a parent of another size doesn't shift it.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    auto* g = go->AddComponent<T>();
    g->color = color;
    return g;
}

inline Engine::Camera* MakeCamera(const std::string& name, Engine::Vector3 position, float size, float depth,
                                  Engine::Color background, bool main = true) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    if (main) go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->orthographicSize = size;
    cam->depth = depth;
    cam->clearFlags = Engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    return cam;
}

inline Engine::EventSystem* MakeEventSystem() {
    auto* go = Engine::GameObject::Create("EventSystem");
    go->AddComponent<Engine::StandaloneInputModule>();
    return go->AddComponent<Engine::EventSystem>();
}

// The cast is unchecked: the object must have been created with a RectTransform, as the canvas and
// graphic builders do.
inline Engine::RectTransform* Rt(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

// The object the topmost hit belongs to, or "" when nothing is hit.
inline std::string TopHit(Engine::Vector2 p) {
    auto hits = Engine::GraphicRaycaster::RaycastAll(p);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
}

}  // namespace UiScene
