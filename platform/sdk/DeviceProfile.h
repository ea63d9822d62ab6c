#pragma once
// The device profile: one JSON file that sets how the simulated advertising SDKs, the consent
// plugin, the network and the mediation account behave (docs/device-profile.json is a sample
// that lists every member). Apply it after Runtime::Init, which resets the simulated device.
#include <string>

#include "platform/json.h"

namespace Engine::Sdk {

// False, with `error` set, when the file is unreadable or a member has the wrong type; the
// members read before the fault stay applied.
bool ApplyDeviceProfileFile(const std::string& path, std::string& error);
bool ApplyDeviceProfile(const Json& profile, std::string& error);

}  // namespace Engine::Sdk
