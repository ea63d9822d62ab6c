#pragma once
// SDL's devices for the kits, for a run without a window: sound on SDL_mixer (its dummy driver
// headless unless SDL_AUDIODRIVER names one) and text on SDL_ttf. The off-screen renderer is
// separate, so a program that takes no screenshots links no SDL video code.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/TextRasterizer.h"

namespace Engine {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice();
TextRasterizer* SdlTextRasterizer();
// SDL's software renderer drawing into memory; null, logged, on failure. Captures and screenshots
// use our own software target (CreateSoftwareGraphicsDevice); this one stays as a yardstick.
std::unique_ptr<GraphicsDevice> CreateSdlOffscreenDevice(int width, int height);

// Sound and text, no off-screen device.
HeadlessDevices SdlHeadlessDevices();
// Sound, text and the off-screen device (our software target).
HeadlessDevices SdlHeadlessDevicesWithScreenshots();

}  // namespace Engine
