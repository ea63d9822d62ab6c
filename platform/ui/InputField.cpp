/*
 * Keeps the edited string in m_Text and pushes it to the text component and the placeholder
 * through Refresh. A click focuses the field; while it is focused, Update takes the typed bytes,
 * builds the next string and hands it to SetText, which notifies only on a change. Return or
 * losing the selection ends the edit.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace Engine {

namespace {
// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx).
size_t CountChars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
void PopChar(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void InputField::Start() { Refresh(); }

void InputField::SetTextWithoutNotify(const std::string& t) {
    m_Text = t;
    Refresh();
}

void InputField::SetText(const std::string& t) {
    if (t == m_Text) return;
    SetTextWithoutNotify(t);
    onValueChanged.Invoke(m_Text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!m_Focused) TextInput::Clear();
    m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the callback, so a handler that deactivates the field again returns at once.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    if (!m_Focused) return;
    std::string typed = TextInput::Take();
    std::string next = m_Text;
    for (size_t i = 0; i < typed.size();) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes are taken together
        // and the limit cannot split a character.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        std::string ch = typed.substr(i, len);
        i += len;
        if (ch[0] == '\n' || ch[0] == '\r' || static_cast<unsigned char>(ch[0]) < 0x20) continue;
        if (characterLimit > 0 && static_cast<int>(CountChars(next)) >= characterLimit) break;
        next += ch;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) PopChar(next);
    // Raises onValueChanged at most once per frame, and before onEndEdit when Return is pressed
    // too.
    SetText(next);
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = m_Text;
    if (Graphic* p = placeholder.get()) p->SetRendererAlpha(m_Text.empty() ? 1.0f : 0.0f);
}

}  // namespace Engine
