/*
 * Scales the authored zoom share: 1 gives 10.95.
 */
#include "gameplay/lines/PaintableObject.h"

#include "gameplay/lines/Const.h"

float PaintableObject::CamSize() const { return _camSize * Const::DefaultCamSize; }
