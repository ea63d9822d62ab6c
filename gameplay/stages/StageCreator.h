#pragma once
// The stage editor's root: where a stage's parts go and where its textures and JSON live.
#include <string>

#include "platform/engine.h"

class StageCreator : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> rootObj;
    std::string stageId;
    std::string texturesPath = "Assets/_Project/Textures/Gameplay";
    std::string jsonPath = "Assets/_Project/Textures/Gameplay/Json";
    Engine::Vector2 canvasSize;

    Engine::Transform* RootObj() const { return rootObj.get(); }
    const std::string& StageId() const { return stageId; }
    Engine::Vector2 CanvasSize() const { return canvasSize; }
    std::string StageTexturesPath() const { return texturesPath + "/" + stageId; }
    std::string StageJsonPath() const { return jsonPath + "/" + stageId + ".json"; }
};
