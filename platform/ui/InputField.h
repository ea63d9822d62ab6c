#pragma once
// A one-line text box: a click focuses it, typed text and Backspace edit it (onValueChanged),
// Return or a press elsewhere ends the edit (onEndEdit). The text shows in textComponent, the
// placeholder while it is empty.
#include <string>

#include "platform/engine/Action.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters)
    Action<const std::string&> onValueChanged;
    Action<const std::string&> onEndEdit;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

private:
    void Refresh();
    std::string m_Text;
    bool m_Focused = false;
};

}  // namespace Engine
