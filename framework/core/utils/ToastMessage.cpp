/*
 * Shows short messages as copies of a prefab. ShowMessage loads it, makes a copy and hands text
 * and lifetime to Setup, while Awake wires the close button and keeps the object across scene
 * loads. If the resource is not registered, the message goes to the error log instead.
 */
#include "framework/core/utils/ToastMessage.h"

#include "framework/core/widgets/UiBuilder.h"

namespace Korvalen::Utils {

void ToastMessage::ShowMessage(const std::string& msg, float destroyAfterSec) {
    auto prefab = Engine::Resources::Load<Engine::Prefab>("ToastMessageCanvas");
    if (!prefab) {
        Engine::Debug::LogError("[No message prefab found] " + msg);
        return;
    }
    if (auto* toast = Engine::Instantiate<ToastMessage>(*prefab, nullptr)) toast->Setup(msg, destroyAfterSec);
}

void ToastMessage::Awake() {
    if (!button) button = GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = button.get()) {
        // The callback keeps a Ref so that it can check the toast still exists before it calls
        // into it.
        Engine::Ref<ToastMessage> self = this;
        b->onClick += [self] {
            if (self) self->OnOkButtonClick();
        };
    }
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void ToastMessage::Setup(const std::string& str, float destroyAfterSec) {
    if (Engine::Text* t = text.get()) t->text = str;
    Engine::Object::Destroy(gameObject(), destroyAfterSec);
}

void ToastMessage::OnOkButtonClick() { Engine::Object::Destroy(gameObject()); }

void RegisterToastMessageResource() {
    Engine::Resources::RegisterPrefab("ToastMessageCanvas", [](Engine::Transform* parent) {
        using namespace Engine;
        using Vesmer::GameUI::UiBuilder;
        GameObject* root = UiBuilder::OverlayCanvas("ToastMessageCanvas", parent, 500);
        Transform* panel =
            UiBuilder::Panel("Panel", root->transform(), {0.5f, 0.8f}, {0, 0}, {900, 220}, UiBuilder::kPanelColor)
                ->transform();
        Text* label = UiBuilder::Label("Text", panel, "", 40, {0.5f, 0.5f}, {0, 0}, {860, 200});
        // Hangs from the panel's top right corner: a centre at (-60, -40) with size 100 x 70
        // leaves 10 units to the right edge and 5 to the top.
        UiBuilder::TextButton("Close", panel, "OK", {1, 1}, {-60, -40}, {100, 70});
        auto* toast = root->AddComponent<ToastMessage>();
        toast->text = label;
        return root;
    });
}

}  // namespace Korvalen::Utils
