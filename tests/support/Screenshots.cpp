// Linked (as an object library) into the test programs that read back pixels: the fixture's
// headless backend then draws through SDL's software renderer.
#include "platform/backend/sdl/SdlDevices.h"
#include "tests/support/EngineFixture.h"

namespace {
const bool g_Registered = [] {
    EngineTesting::g_ScreenshotDevices = &Engine::SdlHeadlessDevicesWithScreenshots;
    return true;
}();
}  // namespace
