#pragma once
// Typed text from the keyboard (the window backend feeds it; tests may too), read by the
// focused input field.
#include <string>

namespace Engine {

class TextInput {
public:
    static void Push(const std::string& utf8);
    // Everything typed since the last call.
    static std::string Take();
    static void Clear();
};

}  // namespace Engine
