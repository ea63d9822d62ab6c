#pragma once
// Bezier paths: chains of cubic segments, open or closed, measured by arc length.
#include "platform/bezier/BezierPath.h"
#include "platform/bezier/BezierPathComponent.h"
