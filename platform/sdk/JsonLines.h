#pragma once
// Appends one JSON object a line to a file of the data folder; safe from any thread.
#include <string>

#include "platform/json.h"

namespace Engine::Sdk {

class JsonLines {
public:
    static void Append(const std::string& fileName, const Json& line);
    static std::string PathOf(const std::string& fileName);
};

}  // namespace Engine::Sdk
