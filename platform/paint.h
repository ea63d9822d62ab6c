#pragma once
// The painting kit: paint managers with layers of CPU RGBA pixels, a brush, dabs and
// polylines, whole-surface fills, world/screen-to-texture mapping and an average-colour
// calculator. Painted textures are marked with Apply() so the renderer uploads them.
#include "platform/paint/AverageColor.h"
#include "platform/paint/AverageColorCalculator.h"
#include "platform/paint/Brush.h"
#include "platform/paint/BrushMask.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintManager.h"
#include "platform/paint/PaintObject.h"
#include "platform/paint/PaintRaster.h"
#include "platform/paint/SurfaceMapping.h"
