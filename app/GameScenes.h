#pragma once
// The game's scenes and resources for the runner: the "Gameplay" screen with its pencil,
// palette and controls, the screens above it, the stage content and the services.
namespace App {

struct GameOptions {
    // The level the runner starts at.
    int level = 1;
    // The built-in player traces every line and colours every segment.
    bool autoplay = false;
};

// Registers the "Gameplay" scene, the screens above it, the stage content, the pencil skins,
// the audio manager, the analytics service and the screen host; connects the ads stand-in.
// Call after Engine::Runtime::Init.
void RegisterGame(const GameOptions& options);

// Starts the game at options.level the way the start-up does: the screen manager's fade at 0,
// then the gameplay screen's LoadGamePlay. With options.autoplay the built-in player joins.
void StartGame(const GameOptions& options);

// Launches the application as a phone does: the first scene "Main" with its start-up, which
// ends on the stored stage (options.level, when above 0, is stored first). With
// options.autoplay the built-in player joins and accepts the privacy policy.
void Launch(const GameOptions& options);

}  // namespace App
