#include "screens/LoadingController.h"

#include "framework/core/widgets/UiBuilder.h"
#include "platform/ui.h"

using namespace Engine;

namespace {
// Turns the ring while the overlay shows (real time: adverts stop the game clock).
class Spin : public Component {
public:
    void Update() override { transform()->SetLocalEulerAngles({0, 0, -360.0f * Time::realtimeSinceStartup()}); }
};
}  // namespace

void LoadingController::Register() {
    SceneManager::RegisterScene(LOADING_SCENE_NAME, [] {
        using namespace Vesmer::GameUI::Rounded;
        GameObject* root = GameObject::Create("Loading");
        auto* controller = root->AddComponent<LoadingController>();
        Engine::Canvas* canvas = Vesmer::GameUI::UiBuilder::CameraCanvas("Canvas", root->transform());
        controller->m_Canvas = canvas;
        // Blocks the finger while an advert is on its way.
        Vesmer::GameUI::UiBuilder::Panel("Dim", canvas->transform(), {}, {}, {}, {0, 0, 0, 0.55f});
        Image* card = Panel("Card", canvas->transform(), Cream, {0, 0}, {420, 420}, 56);
        Image* ring = Panel("Ring", card->transform(), Sun, {0, 40}, {160, 160}, 80);
        ring->gameObject()->AddComponent<Spin>();
        Panel("Dot", ring->transform(), Color::white(), {0, 55}, {40, 40}, 20);
        Label("Text", card->transform(), "Loading...", 48, {0, -120}, {380, 80}, Ink, true);
    });
}
