#pragma once
namespace App {
// A small scene whose objects log their hooks, so a run shows the engine working.
void RegisterDemoScene();
}
