#pragma once
namespace App {
// The scene "LineDemo": three hand-made lines to trace with the mouse, one after another.
void RegisterLineDemo();
}  // namespace App
