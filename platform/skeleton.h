#pragma once
// Skeletal animation: skeleton data with skins and keyframed animations, a skeleton with a
// tint and a setup pose, and an animation state stepped frame by frame.
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
