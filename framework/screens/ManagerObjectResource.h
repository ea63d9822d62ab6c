#pragma once
// Registers the "ManagerObject" resource: the screen host with its fade and shield image, the
// background and UI cameras and the input event system. The app and the tests call it before
// the screen manager's first use.
namespace Zarn::View {

void RegisterManagerObjectResource();

}  // namespace Zarn::View
