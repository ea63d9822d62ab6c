#pragma once
// A part of a stage placed by the stage editor.
#include <string>

#include "gameplay/stages/IStageObject.h"
#include "gameplay/stages/StageObjectData.h"
#include "platform/engine.h"

class StageObject : public Engine::Component, public IStageObject {
public:
    std::string keyName;
    int32_t instanceId = -1;
    std::string note;

    int32_t InstanceId() const { return instanceId; }
    // Takes the data's local transform and instance; a set-up component on the object gets
    // the data text.
    void Setup(const StageObjectData& data);
};
