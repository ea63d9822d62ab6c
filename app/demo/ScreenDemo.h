#pragma once
namespace App {
// Registers the screen demo: the screen host resource and the scenes "ScreenDemo" (the first
// scene, which opens the home screen), "DemoHome" and "DemoPopup". Popups open, stack and
// close through the screen manager; a headless run plays a short script of them.
void RegisterScreenDemo();
}  // namespace App
