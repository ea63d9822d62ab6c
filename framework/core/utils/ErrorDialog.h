#pragma once
// A dialog that shows an error text; it survives scene changes until closed.
#include <string>

#include "platform/engine.h"
#include "platform/ui/Text.h"

namespace Korvalen::Utils {

class ErrorDialog : public Engine::Component {
public:
    Engine::Ref<Engine::Text> errorText;

    void Start() override;
    void SetText(const std::string& text);
    void AddText(const std::string& text);
    void Close();
};

}  // namespace Korvalen::Utils
