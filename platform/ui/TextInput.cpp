/*
 * Buffers typed UTF-8 in one process-wide string: pushes append to it, and a take empties it.
 */
#include "platform/ui/TextInput.h"

namespace Engine {

namespace {
std::string g_Pending;
}

void TextInput::Push(const std::string& utf8) { g_Pending += utf8; }
std::string TextInput::Take() {
    std::string s;
    s.swap(g_Pending);
    return s;
}
void TextInput::Clear() { g_Pending.clear(); }

}  // namespace Engine
