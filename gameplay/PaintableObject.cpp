/*
 * Scales Const::DefaultCamSize by _camSize: a _camSize of 0.5 halves it.
 */
#include "gameplay/PaintableObject.h"

#include "gameplay/Const.h"

float PaintableObject::CamSize() const { return _camSize * Const::DefaultCamSize; }
