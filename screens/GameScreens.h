#pragma once
// The game's screens above the gameplay in their simple form: the OK popup ("Popup") and the
// settings screen ("Setting"). Register() makes their scenes and fills the gameplay's popup hook.
class GameScreens {
public:
    static void Register();
};
