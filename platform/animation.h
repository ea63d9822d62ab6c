#pragma once
// Clip animation: keyframed curves bound to object properties, the clip player with named
// clips ("Show", "Hide") and the state player (animator) with states played by name or hash.
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
