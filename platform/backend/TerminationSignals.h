#pragma once
// SIGINT, SIGTERM and SIGHUP end a run as a quit does (the quit hooks run and the store is
// written), in a window as headless: the backend's next poll reads the request and reports a quit.
// A second signal ends the process at once.
namespace Engine {

void CatchTerminationSignals();
bool TerminationRequested();

}  // namespace Engine
