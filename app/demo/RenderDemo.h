#pragma once
namespace App {
// The scene "RenderDemo": a camera over a few sprites, a line and a particle burst, and a
// canvas whose "Open" button opens a second panel (with a pop-in tween and a tap sound) that
// its "Close" button hides again.
void RegisterRenderDemo();
}
