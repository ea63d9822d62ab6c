#pragma once
// The screens above the gameplay: the popup ("Popup") and the settings screen ("Setting"), and
// the level-complete screens in their simple form ("Complete2", "Complete_3"), which go on to
// the stored level. Register() makes their scenes.
class GameScreens {
public:
    // Seconds a level-complete screen stays before the next stage loads.
    static constexpr float CompleteScreenSeconds = 1.0f;

    static void Register();
};
