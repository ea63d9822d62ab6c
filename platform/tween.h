#pragma once
// Tweens: moves, scales, rotations, fades, colours, camera size and plain values over time,
// with eases, delay, loops, scaled or real time, callbacks, kill, pause and awaiting.
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
