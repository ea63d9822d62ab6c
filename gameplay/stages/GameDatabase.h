#pragma once
// Static access to the application resources through which the gameplay screen instantiates a
// stage.
#include <memory>
#include <string>

#include "gameplay/stages/StageData.h"
#include "platform/engine.h"

class GameDatabase {
public:
    // The resource of type T at `path`, loaded now; empty when there is none.
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& path) {
        return Engine::Resources::Load<T>(path);
    }
    // The stage data at "StageData/stage_" + id.
    static std::shared_ptr<StageData> GetStageData(const std::string& id);
};
