#pragma once
namespace Engine {
class Camera;
}

namespace App {
// The scene "RenderDemo": a camera over a few sprites, a line and a particle burst, and a
// canvas whose "Open" button opens a second panel (with a pop-in tween and a tap sound) that
// its "Close" button hides again.
void RegisterRenderDemo();
// The demo's main camera: the portrait screen, 19.2 world units high, cleared to the backdrop.
Engine::Camera* CreateRenderDemoCamera();
}  // namespace App
