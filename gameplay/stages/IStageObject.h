#pragma once
// Marks the parts of a stage that the stage editor places.
class IStageObject {
public:
    virtual ~IStageObject() = default;
};
