#pragma once
// 2D bodies: a position, a rotation and a velocity integrated once per physics step.
#include "platform/physics2d/Rigidbody2D.h"
