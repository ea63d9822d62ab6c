#pragma once
// Skeletal animation: skeleton data with skins and keyframed animations, a skeleton with a
// tint and a setup pose, an animation state stepped frame by frame, and the components that
// show a skeleton as a world object or as a UI element.
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "platform/skeleton/SkeletonData.h"
