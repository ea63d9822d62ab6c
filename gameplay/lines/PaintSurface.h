#pragma once
// An authored paint surface: a blank w x h surface at `center` with `layers` layers (the guide
// surface needs two before its line starts).
#include <string>

#include "platform/paint.h"

Engine::PaintManager* CreatePaintSurface(const std::string& name, Engine::Transform* parent, Engine::Vector3 center,
                                         int width, int height, float pixelsPerUnit, int layers);
