#pragma once
// Adds the tap sound to the button on its object (played only while "Sound" is on).
#include "platform/engine.h"

class ButtonAudio : public Engine::Component {
public:
    void Start() override;
    void Play();
};
