#pragma once
// A short message over everything, closed by its button or after a time. Copies of the
// "ToastMessageCanvas" resource; several can be on screen at once.
#include <string>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Korvalen::Utils {

class ToastMessage : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> text;

    static void ShowMessage(const std::string& msg, float destroyAfterSec = 5.0f);
    void Setup(const std::string& str, float destroyAfterSec);
    void OnOkButtonClick();
    void Awake() override;
};

// Registers the "ToastMessageCanvas" resource.
void RegisterToastMessageResource();

}  // namespace Korvalen::Utils
