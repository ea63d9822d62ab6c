#pragma once
// The popup dialog "Popup": a title, a message and either one OK button or YES and NO. The
// opener passes a PopupData and hears the answer through onOk or onCancel, which run once the
// popup has finished hiding, so they may open or load another screen at once. The back key
// never closes it; only the first answer counts.
#include <any>
#include <optional>
#include <string>

#include "framework/screens/Controller.h"
#include "platform/engine.h"
#include "screens/PopupData.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class PopupController : public Zarn::View::Controller {
public:
    static constexpr const char* POPUP_SCENE_NAME = "Popup";
    static constexpr bool autoAddListenerToButtons = true;

    // Scene wiring; the title, the message and the close cross may be absent.
    Engine::Ref<Engine::Text> m_Title;
    Engine::Ref<Engine::Text> m_Text;
    Engine::Ref<Engine::Button> m_OkButton;
    Engine::Ref<Engine::Button> m_YesButton;
    Engine::Ref<Engine::Button> m_NoButton;
    Engine::Ref<Engine::Button> m_CloseButton;

    std::string SceneName() const override { return POPUP_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnKeyBack() override {}
    virtual void OnOkButton();
    virtual void OnCancelButton();
    // Bound to the dimmed background: closes an OK dialog as its OK would.
    void OnBackgroundTap();

    const std::optional<PopupData>& Popup_Data() const { return m_PopupData; }

    // Registers the "Popup" scene and routes the gameplay's OK notices to it.
    static void Register();

private:
    std::optional<PopupData> m_PopupData;
    bool m_OkTapped = false;
    // The first answer closes the popup; a second tap while it hides would restart the hide,
    // or close the screen under it once it has gone.
    bool m_Answered = false;
};
