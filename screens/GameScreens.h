#pragma once
// The game's screens above the gameplay in their simple form: the level-complete screens
// ("Complete2", "Complete_3"), which go on to the stored level, the OK popup ("Popup") and the
// settings screen ("Setting"). Register() makes their scenes and fills the gameplay's popup hook.
class GameScreens {
public:
    // Seconds a level-complete screen stays before the next stage loads.
    static constexpr float CompleteScreenSeconds = 1.0f;

    static void Register();
};
