#pragma once
// What the stage editor stores of one placed part: its key, instance, local transform and data.
#include <cstdint>
#include <string>

#include "platform/engine.h"

struct StageObjectData {
    std::string keyName;
    int32_t instanceID = 0;
    Engine::Vector3 localPosition;
    Engine::Vector3 localEulerAngle;
    Engine::Vector3 localScale;
    std::string data;

    StageObjectData ShallowCopy() const { return *this; }
    // The same as ShallowCopy: every member is a value.
    StageObjectData DeepCopy() const { return ShallowCopy(); }
};
