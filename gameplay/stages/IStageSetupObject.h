#pragma once
// A stage part that the stage editor sets up from, and exports to, a data text.
#include <string>

class IStageSetupObject {
public:
    virtual ~IStageSetupObject() = default;
    virtual void Setup(const std::string& data) = 0;
    virtual std::string ExportData() = 0;
};
