#include "platform/json.h"

namespace Engine::JsonUtil {

std::optional<Json> Parse(const std::string& text, std::string* error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "syntax error";
        return std::nullopt;
    }
    return j;
}

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

int GetInt(const Json& o, const char* k, int f) {
    if (!o.is_object()) return f;
    auto it = o.find(k);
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
