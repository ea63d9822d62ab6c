/*
 * Turns a signal into a flag for the frame loop to poll.
 */
#include "platform/backend/TerminationSignals.h"

#include <csignal>

namespace Engine {

namespace {
volatile std::sig_atomic_t g_TerminationSignal = 0;
extern "C" void OnTerminationSignal(int signal) { g_TerminationSignal = signal; }
}  // namespace

void CatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The default action returns per signal: a repeated SIGINT kills the process, while a SIGTERM
    // after a SIGINT is still caught.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal closed: saved and ended as for SIGTERM
}

bool TerminationRequested() { return g_TerminationSignal != 0; }

}  // namespace Engine
