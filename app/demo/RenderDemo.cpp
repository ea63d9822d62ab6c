/*
 * Shows the renderer, the UI, tweens, particles and sound together in one hand-built scene.
 * BuildScene places a line with three discs in the world, then a main canvas with an Open button
 * and a second canvas with a panel that starts hidden. DemoPanels joins them: the buttons call its
 * Open and Close, which switch the panel and play the tap, and Open also starts the burst. The
 * camera comes from a function of its own that other code can call too.
 */
#include "app/demo/RenderDemo.h"

#include <memory>

#include "framework/core/widgets/UiBuilder.h"
#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace App {

namespace {
using namespace Engine;

using Vesmer::GameUI::UiBuilder;

// A centred label over the whole of `parent`.
Text* Label(Transform* parent, const std::string& text, int size, Color color) {
    return UiBuilder::Label("Label", parent, text, size, {}, {}, {}, color);
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 pos,
                   Color color) {
    // The position is an offset from the anchor point of the parent: anchor {0.5, 0} with {0, 140}
    // puts the button 140 above the middle of the bottom edge.
    return UiBuilder::TextButton(name, parent, text, anchor, pos, {420, 150}, {}, color, 60, Color::white());
}

Canvas* MakeCanvas(const std::string& name, int order, Camera* camera) {
    Canvas* c = UiBuilder::CameraCanvas(name, nullptr, camera);
    c->sortingOrder = order;
    return c;
}

// Makes a new texture per call. Squared distances are compared, which saves the root: with n = 64
// the limit is 32 * 32 = 1024, so pixel (0, 32) with 992.5 is inside and the corner (0, 0) with
// 1984.5 is clear. At 64 pixels per unit the disc is one world unit across.
std::shared_ptr<Sprite> DiscSprite(Color32 fill) {
    const int n = 64;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "Disc";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            bool in = dx * dx + dy * dy <= (n / 2.0f) * (n / 2.0f);
            tex->SetPixel32(x, y, in ? fill : Color32{0, 0, 0, 0});
        }
    tex->Apply();
    return Sprite::FromTexture(tex, 64.0f);
}

// Opens and closes the second panel.
class DemoPanels : public Component {
public:
    Ref<GameObject> panel;
    Ref<ParticleSystem> burst;
    std::shared_ptr<AudioClip> tap;

    // Does nothing when the panel is gone or already open, so repeated taps do not restart the
    // tween, the burst or the sound.
    void Open() {
        GameObject* p = panel.get();
        if (!p || p->activeSelf()) return;
        p->SetActive(true);
        // The last opening left the scale at 1, so it is set back to 0.6 first; without this the
        // pop-in would show just once. OutBack runs a little past 1 before it settles.
        p->transform()->SetLocalScale({0.6f, 0.6f, 1});
        Tweens::Scale(p->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
        if (ParticleSystem* b = burst.get()) b->Play();
        PlayTap();
    }
    // The panel vanishes at once, with no tween. The tap sounds even if the panel no longer
    // exists.
    void Close() {
        if (GameObject* p = panel.get()) p->SetActive(false);
        PlayTap();
    }

private:
    // The source is added at the first tap and found again later. It sits on this component's
    // object, the main canvas, and not on the panel, so hiding the panel does not switch it off.
    // Without a loaded clip the demo stays silent.
    void PlayTap() {
        if (!tap) return;
        auto* source = GetComponent<AudioSource>();
        if (!source) source = gameObject()->AddComponent<AudioSource>();
        source->PlayOneShot(tap);
    }
};

void BuildScene() {
    Camera* cam = CreateRenderDemoCamera();
    CameraResolutionAdaptDevices::FitWholeView(cam);

    // World: three discs on a line, drawn below the UI.
    const Color32 colours[3] = {{235, 87, 87, 255}, {242, 201, 76, 255}, {86, 204, 242, 255}};
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3.5f, -5.5f, 0}, {0, -4.5f, 0}, {3.5f, -5.5f, 0}});
    line->SetWidth(0.15f);
    line->SetColor({1, 1, 1, 0.6f});
    // The discs sit on the three points of the line: x is -3.5, 0 and 3.5, and the middle one is a
    // unit higher. Move both together.
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::Create("Disc " + std::to_string(i));
        go->transform()->SetPosition({-3.5f + 3.5f * i, i == 1 ? -4.5f : -5.5f, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = DiscSprite(colours[i]);
        sr->sortingOrder = 1;
    }
    auto* burstGo = GameObject::Create("Burst");
    burstGo->transform()->SetPosition({0, 2, 0});
    auto* burst = burstGo->AddComponent<ParticleSystem>();
    // The burst waits for Open; otherwise it would go off as soon as the scene starts.
    burst->playOnAwake = false;
    burst->burstCount = 40;
    burst->startSpeed = 6;
    burst->startSize = 0.35f;
    burst->palette = {Color{0.92f, 0.34f, 0.34f, 1}, Color{0.95f, 0.79f, 0.3f, 1}, Color{0.34f, 0.8f, 0.95f, 1}};
    burst->renderer()->sortingOrder = 5;

    // The canvases need an event system and an input module, or the buttons get no clicks.
    auto* esGo = GameObject::Create("EventSystem");
    esGo->AddComponent<EventSystem>();
    esGo->AddComponent<StandaloneInputModule>();

    Canvas* main = MakeCanvas("Canvas", 0, cam);
    auto* title = UiBuilder::Rect("Title", main->transform(), {0.5f, 1}, {0, -260}, {1000, 160});
    Label(title->transform(), "Line Color", 96, Color::white());
    Button* open = MakeButton(main->transform(), "Open Button", "Open", {0.5f, 0.5f}, {0, 0}, {0.18f, 0.55f, 0.95f, 1});

    // Order 2 puts this canvas over the main one at 0; the particles at 5 are drawn over both.
    Canvas* popup = MakeCanvas("Popup Canvas", 2, cam);
    GameObject* panel =
        UiBuilder::Panel("Panel", popup->transform(), {0.5f, 0.5f}, {0, 420}, {860, 620}, {0.97f, 0.97f, 0.99f, 1})
            ->gameObject();
    auto* heading = UiBuilder::Rect("Heading", panel->transform(), {0.5f, 1}, {0, -120}, {760, 120});
    Label(heading->transform(), "Second panel", 64, {0.15f, 0.17f, 0.25f, 1});
    Button* close =
        MakeButton(panel->transform(), "Close Button", "Close", {0.5f, 0}, {0, 140}, {0.92f, 0.34f, 0.34f, 1});
    // Hidden after its contents are in place, so the first Open has a complete panel to show.
    panel->SetActive(false);

    auto* panels = main->gameObject()->AddComponent<DemoPanels>();
    panels->panel = panel;
    panels->burst = burst;
    panels->tap = Resources::Load<AudioClip>("Sounds/Sfx/sfx_button_tap");
    // The handlers hold a Ref, not a plain pointer, so a click does nothing once the component has
    // been destroyed.
    Ref<DemoPanels> ref = panels;
    open->onClick += [ref] {
        if (ref) ref->Open();
    };
    close->onClick += [ref] {
        if (ref) ref->Close();
    };
}
}  // namespace

Camera* CreateRenderDemoCamera() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.12f, 0.14f, 0.22f, 1};
    return cam;
}

void RegisterRenderDemo() { SceneManager::RegisterScene("RenderDemo", BuildScene); }

}  // namespace App
