/*
 * Converts the stored text afresh on each call with the SDK's own ConfigValue parsers, so nothing
 * is cached and a failure repeats.
 */
#include "services/CacheConfigValue.h"

#include "platform/firebase_sdk.h"

namespace Korvalen::FirebaseManagerNS {

int64_t CacheConfigValue::LongValue() const { return Engine::Sdk::ConfigValue::ParseLong(Data); }
double CacheConfigValue::DoubleValue() const { return Engine::Sdk::ConfigValue::ParseDouble(Data); }
bool CacheConfigValue::BooleanValue() const { return Engine::Sdk::ConfigValue::ParseBoolean(Data); }

}  // namespace Korvalen::FirebaseManagerNS
