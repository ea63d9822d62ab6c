/*
 * Turns text into JSON values and back, and reads single members with a fallback. Parse scans the
 * characters for depth before the real parser runs, so text nested too deep is refused before a
 * tree is built.
 */
#include "platform/json.h"

namespace Engine::JsonUtil {

namespace {
// The deepest nesting of arrays and objects in the text, counted outside strings; stops counting
// once past `limit`.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside a string are plain text and add no depth; the escaped flag keeps an
        // escaped quote from ending the string early.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 128, the 129th open level returns 129 at once, while exactly 128
            // levels pass.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<Json> Parse(const std::string& text, std::string* error) {
    // Deeper values would overflow the stack of the recursive copies and writers later on.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions off, bad syntax comes back as a discarded value, which is turned into
    // nullopt below.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "syntax error";
        return std::nullopt;
    }
    return j;
}

// Invalid UTF-8 in a string is written as the replacement character instead of throwing.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

int GetInt(const Json& o, const char* k, int f) {
    if (!o.is_object()) return f;
    auto it = o.find(k);
    // A stored 2.9 reads as 2; true gives the fallback, since a boolean is not a number.
    return it != o.end() && it->is_number() ? it->get<int>() : f;
}
float GetFloat(const Json& o, const char* k, float f) {
    if (!o.is_object()) return f;
    auto it = o.find(k);
    return it != o.end() && it->is_number() ? it->get<float>() : f;
}
bool GetBool(const Json& o, const char* k, bool f) {
    if (!o.is_object()) return f;
    auto it = o.find(k);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : f;
}
std::string GetString(const Json& o, const char* k, const std::string& f) {
    if (!o.is_object()) return f;
    auto it = o.find(k);
    return it != o.end() && it->is_string() ? it->get<std::string>() : f;
}

}  // namespace Engine::JsonUtil
