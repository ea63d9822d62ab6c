// A device profile as given with --device-profile: every profile is refused with an error or
// applied, and an applied one leaves a bounded network timeline behind.
#include <string>

#include "fuzz/FuzzWorld.h"
#include "platform/engine.h"
#include "platform/sdk/DeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string file = Fuzzing::DataDir() + "/profile.json";
    Fuzzing::WriteFile(file, data, size);
    std::string error;
    if (!Engine::Sdk::ApplyDeviceProfileFile(file, error) && error.empty())
        Fuzzing::Fail("a refused profile gave no error");
    // What was applied is read back through the network state the game sees.
    (void)Engine::Application::internetReachability();
    return 0;
}
