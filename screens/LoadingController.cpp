#include "screens/LoadingController.h"

#include "platform/ui.h"
#include "screens/ScreenKit.h"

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
        using namespace ScreenKit;
        GameObject* root = GameObject::Create("Loading");
        auto* controller = root->AddComponent<LoadingController>();
        Engine::Canvas* canvas = MakeCanvas(root->transform());
        controller->m_Canvas = canvas;
        // Blocks the finger while an advert is on its way.
        ScreenKit::Rect("Dim", canvas->transform(), {}, {})->gameObject()->AddComponent<Image>()->color = {0, 0, 0,
                                                                                                           0.55f};
        Image* card = Panel("Card", canvas->transform(), Cream, {0, 0}, {420, 420}, 56);
        Image* ring = Panel("Ring", card->transform(), Sun, {0, 40}, {160, 160}, 80);
        ring->gameObject()->AddComponent<Spin>();
        Panel("Dot", ring->transform(), Color::white(), {0, 55}, {40, 40}, 20);
        Label("Text", card->transform(), "Loading...", 48, {0, -120}, {380, 80}, Ink, true);
    });
}
