// A remote configuration as served (the values file) and as cached in the preferences, with
// every value read through the conversions the game uses.
#include <exception>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "platform/firebase_sdk.h"
#include "platform/json.h"
#include "services/CacheRemoteConfigData.h"

using namespace Engine::Sdk;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string file = Fuzzing::DataDir() + "/remote.json";
    Fuzzing::WriteFile(file, data, size);
    FirebaseSim::settings().remoteValues.clear();
    if (FirebaseSim::LoadRemoteValuesFile(file)) {
        for (const auto& [key, value] : FirebaseSim::settings().remoteValues) {
            const ConfigValue v(value, ValueSource::RemoteValue);
            try {
                (void)v.LongValue();
                (void)v.DoubleValue();
                (void)v.BooleanValue();
            } catch (const std::exception&) {
                // a text that is not of the kind asked for throws, as documented
            }
        }
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto cache = Korvalen::FirebaseManagerNS::CacheRemoteConfigData::FromJson(text))
        (void)Engine::JsonUtil::Dump(cache->ToJson());
    return 0;
}
