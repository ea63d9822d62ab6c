/*
 * Builds a set of scenes in code and moves between them by name. RegisterDemoScenes stores a
 * builder for each scene; a builder makes its objects and wires button callbacks to the tap
 * methods of its controller. Those methods go through Manager, with Load for the top and game
 * screens and Add for the popups and the select screen. A popup receives its text as the data of
 * OnActive and writes it into the label that its builder stored in m_Text.
 */
#include "framework/screens/demo/DemoControllers.h"

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/ManagerObjectResource.h"
#include "framework/screens/ScreenBuilder.h"

namespace Zarn::Demo {

using namespace Engine;
using Vesmer::GameUI::UiBuilder;
using View::Manager;

void DMain::Start() {
    // The lambda captures nothing, so the coroutine stays valid after the temporary closure is
    // gone. A capture would live in that closure and dangle once the wait resumes; pass such
    // values as parameters instead.
    StartCoroutine([]() -> Routine {
        co_await WaitForSeconds{1.0f};
        // The loading scene is named before the first Load, and this is the only place in the demo
        // that names it.
        Manager::SetLoadingSceneName("DLoading");
        Manager::Load("DTop");
    }());
}

void DTopController::OnButtonTap() {
    // Wrapped in std::string because DPopupController::OnActive casts to exactly that type; a bare
    // literal would be stored as const char* and the cast would give null.
    Manager::Add("DPopup", std::string("Popup1"));
    Manager::Add("DPopup", std::string("Popup2"));
}

void DTopController::OnSelectTap() { Manager::Add("DSelect"); }

void DPopupController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so the popup then keeps its old text.
    if (const auto* text = std::any_cast<std::string>(&data)) {
        m_Data = *text;
        if (Text* label = m_Text.get()) label->text = m_Data;
    }
    // Called after m_Data is set because the base logs LogName(), which returns m_Data here: the
    // first popup logs "Popup1 OnActive".
    DLoggingController::OnActive(data);
}

void DSelectController::OnGameButtonTap() { Manager::Load("DGame"); }

void DGameController::OnButtonTap() {
    // Uses no member of the controller, so nothing here depends on this screen still existing when
    // the wait ends.
    StartCoroutine([]() -> Routine {
        Manager::LoadingAnimation(true);
        co_await WaitForSeconds{1.0f};
        Manager::LoadingAnimation(false);
        Manager::Load("DTop");
    }());
}

namespace {

// A panel over the canvas; a popup's panel slides in and out.
RectTransform* Page(View::Controller* controller, Transform* canvas, Color color, Vector2 size, bool animated) {
    Image* panel = UiBuilder::Panel("Panel", canvas, {0.5f, 0.5f}, {}, size, color);
    // DPopup and DSelect pass true; DTop, DGame and Template pass false and stay still. The
    // widgets are parented to the returned panel, so they move with it.
    if (animated) View::Animate(controller, panel->gameObject());
    return panel->rectTransform();
}

const Color kTop(0.35f, 0.7f, 0.75f, 1), kGame(0.55f, 0.75f, 0.45f, 1), kCard(0.98f, 0.96f, 0.9f, 1);
const Vector2 kButton{620, 140};

}  // namespace

// The names are the link between the parts: the string given to RegisterScene has to match the one
// used in Manager::Load or Add, and the controller's SceneName() repeats it.
void RegisterDemoScenes() {
    View::RegisterManagerObjectResource();
    SceneManager::RegisterScene("DMain", [] {
        GameObject::Create("DMain")->AddComponent<DMain>();
        Transform* canvas = UiBuilder::OverlayCanvas("Canvas", nullptr, 0)->transform();
        UiBuilder::Panel("Background", canvas, {}, {}, {}, kTop);
        UiBuilder::Label("Title", canvas, "Screen demo", 96, {0.5f, 0.5f}, {}, {900, 200});
    });
    SceneManager::RegisterScene("DLoading", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<DLoadingController>("DLoading", &canvas);
        UiBuilder::Panel("Dim", canvas, {}, {}, {}, Color(0, 0, 0, 0.6f));
        UiBuilder::Label("Loading", canvas, "Loading...", 80, {0.5f, 0.5f}, {}, {800, 160})->color = Color::white();
        (void)c;
    });
    SceneManager::RegisterScene("DTop", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<DTopController>("DTop", &canvas);
        RectTransform* page = Page(c, canvas, kTop, {}, false);
        // The button callback keeps a Ref and tests it before the call, so a tap does nothing once
        // the controller is gone.
        Ref<DTopController> self = c;
        UiBuilder::Label("Title", page, "Top", 110, {0.5f, 1}, {0, -300}, {900, 200});
        UiBuilder::TextButton("Popups", page, "Two popups", {0.5f, 0.5f}, {0, 100}, kButton, [self] {
            if (self) self->OnButtonTap();
        });
        UiBuilder::TextButton("Select", page, "Select", {0.5f, 0.5f}, {0, -100}, kButton, [self] {
            if (self) self->OnSelectTap();
        });
    });
    SceneManager::RegisterScene("DPopup", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<DPopupController>("DPopup", &canvas);
        RectTransform* page = Page(c, canvas, kCard, {820, 900}, true);
        // The label starts empty; OnActive fills it through m_Text when the popup gets its data.
        c->m_Text = UiBuilder::Label("Text", page, "", 90, {0.5f, 0.5f}, {0, 200}, {760, 160});
        UiBuilder::TextButton("Close", page, "Close", {0.5f, 0.5f}, {0, -200}, kButton, [] { Manager::Close(); });
    });
    SceneManager::RegisterScene("DSelect", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<DSelectController>("DSelect", &canvas);
        RectTransform* page = Page(c, canvas, kCard, {820, 900}, true);
        Ref<DSelectController> self = c;
        UiBuilder::Label("Title", page, "Select", 90, {0.5f, 0.5f}, {0, 250}, {760, 160});
        UiBuilder::TextButton("Game", page, "Play", {0.5f, 0.5f}, {0, 0}, kButton, [self] {
            if (self) self->OnGameButtonTap();
        });
        UiBuilder::TextButton("Close", page, "Close", {0.5f, 0.5f}, {0, -200}, kButton, [] { Manager::Close(); });
    });
    SceneManager::RegisterScene("DGame", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<DGameController>("DGame", &canvas);
        RectTransform* page = Page(c, canvas, kGame, {}, false);
        Ref<DGameController> self = c;
        UiBuilder::Label("Title", page, "Game", 110, {0.5f, 1}, {0, -300}, {900, 200});
        UiBuilder::TextButton("Back", page, "Back to top", {0.5f, 0.5f}, {0, 0}, kButton, [self] {
            if (self) self->OnButtonTap();
        });
    });
    SceneManager::RegisterScene("Template", [] {
        Transform* canvas = nullptr;
        auto* c = View::MakeScreen<TemplateController>("Template", &canvas);
        RectTransform* page = Page(c, canvas, kCard, {}, false);
        UiBuilder::Label("Title", page, "Template", 90, {0.5f, 0.5f}, {}, {800, 160});
    });
}

}  // namespace Zarn::Demo
