/*
 * Builds a scene in which three lines are traced with the pencil, without the game's own level
 * data. BuildScene makes the camera, the controller with its painting parts, the line objects from
 * the Lines table and at last the pencil, and connects them through their public fields.
 * LineDemoDriver then hands the lines to PencilFollowPath in its Start. When the controller
 * reports completion, the driver waits two seconds and loads the scene again, which runs
 * BuildScene afresh.
 */
#include "app/demo/LineDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilColorPrefabs.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "platform/bezier.h"
#include "platform/engine.h"
#include "platform/paint.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "services/AudioManager.h"

namespace App {

namespace {
using namespace Engine;

constexpr int SurfacePixels = 480;
constexpr float SurfacePixelsPerUnit = 48.0f;  // 10 x 10 world units

// Draws a filled circle with a 5 pixel ring, measured from pixel centres. With n = 48 the radius
// is 24: pixel (24, 24) lies 0.7 from the centre and gets the fill, (47, 24) lies 23.5 away and
// gets the ring, and the corner (0, 0) at 33.2 stays clear. At 96 pixels per unit the sprite is
// half a world unit wide.
std::shared_ptr<Sprite> Disc(Color32 fill, Color32 ring) {
    const int n = 48;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            tex->SetPixel32(x, y, r > n / 2.0f ? Color32{} : (r > n / 2.0f - 5 ? ring : fill));
        }
    tex->Apply();
    return Sprite::FromTexture(tex, 96.0f);
}

// A paint surface over the play area, shown by a sprite of its own.
PaintManager* Surface(const std::string& name, int layers, Color ink, float dabPixels, int order) {
    GameObject* go = GameObject::Create(name);
    // The size, brush and layers are set before Init, and the view takes the result sprite after
    // it; keep this order when adding settings.
    auto* pm = go->AddComponent<PaintManager>();
    pm->width = SurfacePixels;
    pm->height = SurfacePixels;
    pm->pixelsPerUnit = SurfacePixelsPerUnit;
    pm->brush.color = ink;
    pm->brush.pixelSize = dabPixels;
    pm->brush.size = 1.0f;
    for (int i = 0; i < layers; ++i) pm->AddLayer();
    pm->Init();
    auto* view = go->AddComponent<SpriteRenderer>();
    view->sprite = pm->resultSprite();
    view->sortingOrder = order;
    return pm;
}

// One row of the demo's table. The overshoot is a second path that starts where the main path ends
// and becomes the line's _subPath.
struct DemoLine {
    std::string name;
    BezierPath path;
    BezierPath overshoot;
    float speed;
    float rotate;
};

std::vector<DemoLine> Lines() {
    std::vector<DemoLine> out;
    // The overshoot begins at (3, 3), the last point of the line, and runs two units further in
    // the same direction.
    out.push_back({"Line_1", BezierPath::FromPolyline({{-3, 3, 0}, {3, 3, 0}}, false),
                   BezierPath::FromPolyline({{3, 3, 0}, {5, 3, 0}}, false), 3.0f, 0.0f});
    // An S-shaped curve: the handle leaving the first anchor points up and the one entering the
    // second points down. The outer handles are zero because an open path has no segment there to
    // shape.
    out.push_back(
        {"Line_2",
         BezierPath::FromAnchors(
             {{{-3, -0.5f, 0}, {0, 0, 0}, {1.5f, 2.0f, 0}}, {{3, -0.5f, 0}, {-1.5f, -2.0f, 0}, {0, 0, 0}}}, false),
         BezierPath::FromPolyline({{3, -0.5f, 0}, {4, 1.5f, 0}}, false), 3.0f, -20.0f});
    // A closed path ends where it began, so its overshoot starts at the first corner (-2, -3) and
    // not at the last point listed.
    out.push_back({"Line_3", BezierPath::FromPolyline({{-2, -3, 0}, {2, -3, 0}, {2, -6, 0}, {-2, -6, 0}}, true),
                   BezierPath::FromPolyline({{-2, -3, 0}, {0, -3, 0}}, false), 2.5f, 0.0f});
    return out;
}

// Wires the lines once their creation hooks have run, and starts over when all are traced.
class LineDemoDriver : public Component {
public:
    Ref<PencilFollowPath> follow;
    Ref<GameplayController> controller;
    std::vector<Ref<LinePath>> lines;

    void Start() override {
        // Setup takes plain pointers, so lines that are already gone are left out here. The others
        // keep the order in which BuildScene added them.
        std::vector<PaintableObject*> objs;
        for (auto& l : lines)
            if (l) objs.push_back(l.get());
        // Subscribed before Setup, so a completion cannot be missed. The driver sits on the
        // controller's own object, and a restart builds both anew, so handlers do not pile up
        // across rounds.
        controller->LinkCmBehavior().onComplete += [this] {
            Debug::Log("LineDemo: every line traced; starting over");
            StartCoroutine(Restart());
        };
        follow->Setup(objs, controller.get());
    }

private:
    Routine Restart() {
        co_await WaitForSeconds(2.0f);
        SceneManager::LoadScene("LineDemo");
    }
};

void BuildScene() {
    // BuildScene runs again at each restart, so both registrations must bear being repeated.
    PencilColorPrefabs::Register();
    AudioManager::RegisterResource();

    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 10.95f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.97f, 0.96f, 0.92f, 1);
    CameraResolutionAdaptDevices::FitWholeView(cam);

    // An instance may be there already, for example after a restart; it is reused so that a second
    // one is not added.
    FuncHelper* finger = FuncHelper::Instance();
    if (!finger) finger = GameObject::Create("FuncHelper")->AddComponent<FuncHelper>();
    finger->_enableFinger = true;

    GameObject* ctrlGo = GameObject::Create("GameplayController");
    auto* controller = ctrlGo->AddComponent<GameplayController>();
    // Position and size, not two corners: x runs from -5.475 to 4.38 and y from -9 to 9.
    controller->_rectBound = Rect(-5.475f, -9.0f, 9.855f, 18.0f);
    controller->_cam = cam;
    auto* paint = ctrlGo->AddComponent<PencilPaint>();
    auto* dots = ctrlGo->AddComponent<DotsLinePath>();
    // The guide is drawn at order 5, the ink of the lines at 6 and the end markers at 10, so ink
    // covers the dots and the markers stay on top.
    dots->_objectForPaint = Surface("Guide", 2, Color(0.55f, 0.55f, 0.6f, 1), 10.0f, 5);
    auto* follow = ctrlGo->AddComponent<PencilFollowPath>();
    follow->dotsLine = dots;
    follow->_pencilPaint = paint;

    auto* driver = ctrlGo->AddComponent<LineDemoDriver>();
    driver->follow = follow;
    driver->controller = controller;

    auto start = Disc({120, 200, 120, 255}, {40, 120, 40, 255});
    auto end = Disc({255, 255, 255, 255}, {220, 80, 80, 255});
    for (const DemoLine& def : Lines()) {
        GameObject* go = GameObject::Create(def.name);
        auto* path = GameObject::Create("Path", go->transform())->AddComponent<BezierPathComponent>();
        path->SetPath(def.path);
        auto* sub = GameObject::Create("SubPath", go->transform())->AddComponent<BezierPathComponent>();
        sub->SetPath(def.overshoot);
        auto* line = go->AddComponent<LinePath>();
        line->path = path;
        line->_subPath = sub;
        line->_deltaEndDistance = 0.4f;
        line->_followSpeed = def.speed;
        line->_dotsDetail = 0.3f;
        line->_distanceDelta = {0.35f, 0.5f, 0};
        line->_rotateAngle = def.rotate;
        line->_camSize = 1.0f;
        // Makes the start marker X and the end marker O as children of the line. Both begin at
        // scale zero, hence invisible, and are handed to the line through _x and _o. The name is
        // turned into a std::string so that the text is compared and not the pointers.
        for (auto [marker, sprite] : {std::pair{"X", start}, std::pair{"O", end}}) {
            GameObject* m = GameObject::Create(marker, go->transform());
            auto* r = m->AddComponent<SpriteRenderer>();
            r->sprite = sprite;
            r->sortingOrder = 10;
            m->transform()->SetLocalScale(Vector3::zero());
            (std::string(marker) == "X" ? line->_x : line->_o) = m;
        }
        // Each line has an ink surface of its own, while the guide surface is shared by all three.
        line->ObjectForPaint = Surface(def.name + " ink", 1, Color(0.1f, 0.1f, 0.12f, 1), 12.0f, 6);
        driver->lines.push_back(line);
    }

    // The pencil gets the same controller, follower and paint objects that the lines use, so it
    // must be made after them.
    GameObject* pencilGo = GameObject::Create("Pencil");
    pencilGo->AddComponent<Rigidbody2D>();
    auto* pencil = pencilGo->AddComponent<PencilControl>();
    pencil->_controller = controller;
    pencil->_followPath = follow;
    pencil->_pencilPaint = paint;
}

}  // namespace

void RegisterLineDemo() { SceneManager::RegisterScene("LineDemo", BuildScene); }

}  // namespace App
