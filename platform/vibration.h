#pragma once
// Device vibration: vibrate for a number of milliseconds, a short pop.
#include "platform/vibration/Vibration.h"
