/*
 * Stands in for the device by appending each accepted request to a list, stamped with the frame
 * and the initialized flag. Init is not needed before a request; its absence is merely recorded.
 */
#include "platform/vibration/Vibration.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

std::vector<VibrationRecord> g_Records;
bool g_Initialized = false;

// The local static registers the hook once, on the first Init or request, however often this is
// called. A reset empties the data but leaves the hook in place.
void InstallReset() {
    static const bool installed = [] {
        Runtime::AddResetHook([] {
            g_Records.clear();
            g_Initialized = false;
        });
        return true;
    }();
    (void)installed;
}

void Record(VibrationRecord::Kind kind, int64_t ms) {
    InstallReset();
    g_Records.push_back({kind, ms, Time::frameCount(), g_Initialized});
}

}  // namespace

void Vibration::Init() {
    InstallReset();
    g_Initialized = true;
}

bool Vibration::initialized() { return g_Initialized; }

void Vibration::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    Record(VibrationRecord::Kind::Milliseconds, milliseconds);
}

void Vibration::VibratePop() { Record(VibrationRecord::Kind::Pop, PopMilliseconds); }

const std::vector<VibrationRecord>& Vibration::records() { return g_Records; }

void Vibration::ClearRecords() { g_Records.clear(); }

}  // namespace Engine
