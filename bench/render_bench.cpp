// One headless 1080 x 1920 frame drawn by the software renderer: 200 world sprites under a
// camera and a canvas of 50 texts over panels, reported as frames per second. The anchor in the
// same run: the scene drawn by SDL's software renderer (argument 1).
#include <benchmark/benchmark.h>

#include <string>

#include "app/demo/RenderDemo.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {
using namespace Engine;

// The render demo's camera over a heavier load than the demo's own.
void BuildScene() {
    App::CreateRenderDemoCamera();

    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
    tex->Apply();
    auto sprite = Sprite::FromTexture(tex, 64);
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(
            {-5 + static_cast<float>(i % 20) * 0.5f, -9 + static_cast<float>(i / 20) * 1.8f, 0});
        go->transform()->SetEulerAngles({0, 0, static_cast<float>(i * 7)});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = i % 3;
    }

    auto* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        auto* go = GameObject::CreateWith<RectTransform>("Text", canvasGo->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({500, 60});
        rt->SetAnchoredPosition({270.0f + static_cast<float>(i % 2) * 540, 40.0f + static_cast<float>(i / 2) * 76});
        auto* t = go->AddComponent<Text>();
        t->text = "Stage " + std::to_string(i + 1) + " - colour the picture";
        t->fontSize = 36;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Runtime::Init(RuntimeOptions{}, std::make_unique<HeadlessBackend>(SdlHeadlessDevicesWithScreenshots()));
    BuildScene();
    if (state.range(0) == 1) RenderKit::SetDevice(CreateSdlOffscreenDevice(Screen::width(), Screen::height()));
    RenderKit::SetEnabled(true);
    Runtime::Step();  // uploads textures and rasterises the texts once
    int64_t frames = 0;
    for (auto _ : state) {
        RenderKit::RenderFrame();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    RenderKit::SetEnabled(false);
    RenderKit::SetDevice(nullptr);
    Runtime::Shutdown();
}
}  // namespace

BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
