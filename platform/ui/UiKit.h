#pragma once
// The UI hooked into the frame: at the start of each frame screen-space canvases are placed and
// the current event system handles the finger; when the render kit draws, the canvases are
// drawn with their cameras (or as overlays by sorting order), then the immediate-mode labels.
namespace Engine {

class UiKit {
public:
    // Installs the render kit, then the UI's frame, draw and reset hooks; safe to call again.
    // The UI's components call it when created.
    static void Install();
};

}  // namespace Engine
