#pragma once
// JSON values through nlohmann-json. `Json` keeps object members in insertion order, which the
// stored formats depend on; parse failures answer empty instead of throwing.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace JsonUtil {
// Parses text; empty on any syntax error (the error text goes to `error` when given).
std::optional<Json> Parse(const std::string& text, std::string* error = nullptr);
// Compact text, no white space.
std::string Dump(const Json& value);
// Typed reads that answer `fallback` when the member is missing or of another kind.
int GetInt(const Json& obj, const char* key, int fallback);
float GetFloat(const Json& obj, const char* key, float fallback);
bool GetBool(const Json& obj, const char* key, bool fallback);
std::string GetString(const Json& obj, const char* key, const std::string& fallback);
}  // namespace JsonUtil

}  // namespace Engine
