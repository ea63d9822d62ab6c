/*
 * Shows a dialog built from a payload and reports the answer after the dialog has hidden. The
 * registered builder creates all the buttons; OnActive then shows those that fit the payload's
 * type and attaches the answer handlers. A tap only records the answer and asks for the close, and
 * OnHidden reads that record to choose the callback. Register installs both the scene and the
 * gameplay hook that opens it, so it has to run before either is used.
 */
#include "screens/PopupController.h"

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/ScreenBuilder.h"
#include "gameplay/gamescreen/GameplayHooks.h"
#include "platform/ui.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {

void SetShown(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->gameObject()->SetActive(on);
}

void Relabel(const Ref<Button>& button, const std::string& label) {
    // The true argument includes inactive children, since OnActive may already have hidden the
    // button whose label is replaced here.
    if (Button* b = button.get())
        if (Text* text = b->GetComponentInChildren<Text>(true)) text->text = label;
}

// A payload that is not a PopupData: nothing to ask, so the dialog leaves before it shows.
class DiscardPopup : public Component {
public:
    void Start() override {
        Manager::Close(GetComponent<PopupController>());
        Object::Destroy(this);
    }
};

}  // namespace

void PopupController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    if (data.has_value()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // payload holding, say, a std::string goes to the error branch below.
        if (const PopupData* popup = std::any_cast<PopupData>(&data)) {
            m_PopupData = *popup;
            switch (popup->type) {
                case PopupType::OK:
                    SetShown(m_OkButton, true);
                    SetShown(m_YesButton, false);
                    SetShown(m_NoButton, false);
                    SetShown(m_CloseButton, true);
                    break;
                case PopupType::YES_NO:
                    SetShown(m_OkButton, false);
                    SetShown(m_YesButton, true);
                    SetShown(m_NoButton, true);
                    // Without the cross, the visible buttons leave only the two explicit answers.
                    SetShown(m_CloseButton, false);
                    break;
            }
            if (Text* title = m_Title.get()) title->text = popup->title;
            if (Text* text = m_Text.get()) text->text = popup->text;
            // The label goes to both buttons because each type shows just one of them, so the type
            // need not be checked again.
            if (!popup->okText.empty()) {
                Relabel(m_YesButton, popup->okText);
                Relabel(m_OkButton, popup->okText);
            }
            if (!popup->cancelText.empty()) Relabel(m_NoButton, popup->cancelText);
        } else {
            Debug::LogError(std::string("PopupController: the payload is a ") + data.type().name() +
                            ", not a PopupData; nothing to show");
            // With no stored payload OnHidden returns early, so no callback runs for this screen.
            m_PopupData.reset();
            if (Engine::Canvas* canvas = this->Canvas()) canvas->SetEnabled(false);
            gameObject()->AddComponent<DiscardPopup>();
        }
    } else {
        m_PopupData.reset();
    }
    if (autoAddListenerToButtons) {
        Ref<PopupController> self = this;
        auto ok = [self] {
            if (self) self->OnOkButton();
        };
        if (Button* b = m_OkButton.get()) b->onClick += ok;
        if (Button* b = m_YesButton.get()) b->onClick += ok;
        if (Button* b = m_NoButton.get())
            b->onClick += [self] {
                if (self) self->OnCancelButton();
            };
    }
}

void PopupController::OnOkButton() {
    if (m_Answered) return;
    m_Answered = true;
    Manager::Close();
    m_OkTapped = true;
}

void PopupController::OnCancelButton() {
    if (m_Answered) return;
    m_Answered = true;
    Manager::Close();
    m_OkTapped = false;
}

void PopupController::OnBackgroundTap() {
    // Without a payload, or for YES_NO, a tap beside the dialog is ignored. Otherwise it goes
    // through OnOkButton and so shares the check that lets only the first answer count.
    if (!m_PopupData || m_PopupData->type != PopupType::OK) return;
    OnOkButton();
}

void PopupController::OnHidden() {
    Controller::OnHidden();
    if (!m_PopupData) return;
    // m_OkTapped starts as false, so a close that no button caused counts as a cancel. Either
    // callback may be empty, hence the test before the call.
    const Manager::Callback& answer = m_OkTapped ? m_PopupData->onOk : m_PopupData->onCancel;
    if (answer) answer();
}

void PopupController::Register() {
    SceneManager::RegisterScene(POPUP_SCENE_NAME, [] {
        using namespace Vesmer::GameUI::Rounded;
        Transform* panel = nullptr;
        auto* popup = Zarn::View::MakePanelScreen<PopupController>("Popup", {880, 760}, &panel);
        Ref<PopupController> self = popup;
        // The dimmed background takes the taps beside the dialog.
        Transform* canvas = popup->Canvas()->transform();
        Image* background = Vesmer::GameUI::UiBuilder::Panel("Background", canvas, {}, {}, {}, Color::clear());
        // As first sibling the background lies behind the panel, so the panel's buttons get their
        // taps before it does.
        background->transform()->SetAsFirstSibling();
        Button* backgroundButton = Vesmer::GameUI::UiBuilder::Clickable(background);
        backgroundButton->transition = Selectable::Transition::None;
        backgroundButton->onClick += [self] {
            if (self) self->OnBackgroundTap();
        };

        Image* ribbon = Panel("TitleRibbon", panel, Sun, {0, 380}, {560, 130}, 65);
        popup->m_Title = Label("Title", ribbon->transform(), "NOTICE", 60, {0, 4}, {540, 120}, Color::white(), true);
        popup->m_Text = Label("Message", panel, "", 50, {0, 60}, {760, 420});
        popup->m_OkButton = RoundedButton("OkButton", panel, "OK", {0, -250}, {440, 140}, Leaf);
        popup->m_YesButton = RoundedButton("YesButton", panel, "YES", {-200, -250}, {340, 140}, Leaf);
        popup->m_NoButton = RoundedButton("NoButton", panel, "NO", {200, -250}, {340, 140}, Berry);
        // The close cross answers as a cancel.
        Button* close = RoundedButton("CloseButton", panel, "X", {400, 340}, {110, 110}, Berry);
        close->onClick += [self] {
            if (self) self->OnCancelButton();
        };
        popup->m_CloseButton = close;
    });
    GameplayHooks::showOkPopup = [](const std::string& text, std::function<void()> onOk) {
        // This constructor leaves the title at "NOTICE". The null onCancel means that closing by
        // the cross runs nothing, while OK or a background tap runs onOk.
        Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, text, std::move(onOk), nullptr));
    };
}
