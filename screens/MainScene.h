#pragma once
// The first scene "Main" and the scenes of the start-up: the start-up screen, the loading bar
// with its policy panel, finger input and the persistent services; the loading overlay
// "Loading" and the no-internet screen "CheckNoInternet". Register() also lets the gameplay
// screen find a running loading bar.
class MainScene {
public:
    static void Register();
};
