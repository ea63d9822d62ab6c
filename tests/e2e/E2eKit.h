#pragma once
// Helpers of the end-to-end tests: a whole file's text, the gameplay screen on top.
#include <fstream>
#include <sstream>
#include <string>

#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/GameplayController.h"

namespace E2eKit {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline GameplayController* Gameplay() { return Engine::GameObject::FindObjectOfType<GameplayController>(); }

}  // namespace E2eKit
