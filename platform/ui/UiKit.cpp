/*
 * Connects the UI to the frame loop and the renderer. Install registers the hooks; at frame start
 * one of them lets the event system process input, and at draw time CollectLayers turns the
 * collected units into layers whose callbacks end in DrawUnit.
 */
#include "platform/ui/UiKit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIFrame.h"

namespace Engine {

namespace {
bool g_Installed = false;

Rect IntersectRects(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawUnit(RenderBatch& batch, const UIDrawUnit& u, std::optional<Rect> viewport) {
    for (const UIDrawItem& item : u.items) {
        std::optional<Rect> clip = viewport;
        // The viewport and the item's mask both limit the drawing; with neither, the clip is
        // removed, so one left by the previous item does not carry over.
        if (item.clip) clip = clip ? IntersectRects(*clip, *item.clip) : *item.clip;
        batch.SetClip(clip ? std::optional<RectInt>(ToRectInt(*clip)) : std::nullopt);
        Graphic* g = item.graphic;
        g->Draw(batch, u.worldToScreen.After(LocalToWorld(*g->transform())), item.alpha);
    }
}

void CollectLayers(std::vector<RenderKit::DrawLayer>& out, int targetHeight) {
    Canvas::RefreshAll();
    // Each layer callback shares ownership of this list, so the units outlive this function for as
    // long as a layer is held.
    auto units = std::make_shared<std::vector<UIDrawUnit>>(UIFrame::Collect());
    for (size_t i = 0; i < units->size(); ++i) {
        const UIDrawUnit& u = (*units)[i];
        out.push_back({u.camera, u.sortingOrder, [units, i](RenderBatch& batch, std::optional<Rect> viewport) {
                           DrawUnit(batch, (*units)[i], viewport);
                       }});
    }
    // GUI::Run is called when this layer draws, not when it is collected. The clip is cleared
    // first because the last unit may have left one set.
    out.push_back({nullptr, 0, [targetHeight](RenderBatch& batch, std::optional<Rect>) {
                       batch.SetClip(std::nullopt);
                       GUI::Draw(batch, GUI::Run(), targetHeight);
                   }});
}
}  // namespace

void UiKit::Install() {
    RenderKit::Install();
    // Guards only the hooks below; registering them twice would process input twice a frame.
    if (g_Installed) return;
    g_Installed = true;
    Runtime::AddFrameHook(FramePhase::FrameStart, [] {
        // Canvases are placed before input is processed, so hits are tested against current
        // positions.
        Canvas::RefreshAll();
        EventSystem* es = EventSystem::current();
        if (es && es->isActiveAndEnabled()) es->Process();
    });
    RenderKit::AddDrawHook(CollectLayers);
    Runtime::AddResetHook([] { TextInput::Clear(); });
}

}  // namespace Engine
