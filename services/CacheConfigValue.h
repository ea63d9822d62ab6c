#pragma once
// One cached remote value: the key and the value exactly as the service's text form of it.
#include <cstdint>
#include <string>

namespace Korvalen::FirebaseManagerNS {

class CacheConfigValue {
public:
    std::string Key;
    std::string Data;

    CacheConfigValue() = default;
    CacheConfigValue(std::string key, std::string data) : Key(std::move(key)), Data(std::move(data)) {}

    // Culture-invariant conversions; a text that does not read as the kind throws
    // Engine::Sdk::FormatException.
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;  // exactly "true" or "false"
    std::string StringValue() const { return Data; }
};

}  // namespace Korvalen::FirebaseManagerNS
