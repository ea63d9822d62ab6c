/*
 * Builds a paint surface as a new child object, setting its size and brush before adding layers.
 */
#include "gameplay/lines/PaintSurface.h"

#include "platform/engine.h"

using namespace Engine;

PaintManager* CreatePaintSurface(const std::string& name, Transform* parent, Vector3 center, int width, int height,
                                 float pixelsPerUnit, int layers) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(center);
    auto* pm = go->AddComponent<PaintManager>();
    pm->width = width;
    pm->height = height;
    pm->pixelsPerUnit = pixelsPerUnit;
    pm->brush.pixelSize = 10.0f;
    pm->brush.size = 1.0f;
    // Layers are named from "layer 0" upwards; a count of zero adds none.
    for (int i = 0; i < layers; ++i) pm->AddLayer("layer " + std::to_string(i));
    return pm;
}
