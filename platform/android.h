#pragma once
// The bridge to Android platform classes (simulated; the device profile sets the answers).
#include "platform/android/Bridge.h"
#include "platform/android/Device.h"
