/*
 * Fills, extends and closes an error dialog; text changes are skipped while no text widget is
 * bound, and Start keeps the object across scene loads until Close destroys it.
 */
#include "framework/core/utils/ErrorDialog.h"

#include "framework/core/utils/CommonFunctions.h"

namespace Korvalen::Utils {

void ErrorDialog::Start() { CommonFunctions::SetRootThenDontDestroy(gameObject()); }

void ErrorDialog::SetText(const std::string& text) {
    if (Engine::Text* t = errorText.get()) t->text = text;
}

void ErrorDialog::AddText(const std::string& text) {
    if (Engine::Text* t = errorText.get()) t->text += text;
}

void ErrorDialog::Close() { Engine::Object::Destroy(gameObject()); }

}  // namespace Korvalen::Utils
