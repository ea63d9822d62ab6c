/*
 * Bundles SDL's sound factory and text rasteriser for runs without a window.
 */
#include "platform/backend/sdl/SdlDevices.h"

namespace Engine {

HeadlessDevices SdlHeadlessDevices() {
    HeadlessDevices devices;
    devices.audio = CreateSdlAudioDevice;
    devices.text = SdlTextRasterizer();
    return devices;
}

}  // namespace Engine
