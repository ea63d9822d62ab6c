#pragma once
// The screens above the gameplay that the gameplay opens through its hooks: the popup ("Popup")
// and the settings screen ("Setting"). Register() makes their scenes.

class GameScreens {
public:
    static void Register();
};
