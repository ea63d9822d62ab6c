/*
 * Collects immediate-mode labels and later draws them as textured quads. Run opens a queue, calls
 * OnGUI on the active behaviours so that Label can fill it, then closes it and returns the labels.
 * Draw rasterises each one into the batch. A Label call outside Run is dropped, because g_Queue is
 * null then.
 */
#include "platform/ui/GUI.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiKit.h"

namespace Engine {

Color GUI::color = Color::white();

namespace {
std::vector<GUI::QueuedLabel>* g_Queue = nullptr;
}

void GUIBehaviour::Awake() { UiKit::Install(); }

void GUI::Label(Rect position, const std::string& text, const GUIStyle& style) {
    // The current GUI::color is stored with the label, so changing it later affects only later
    // labels.
    if (g_Queue) g_Queue->push_back({position, text, style, color});
}

std::vector<GUI::QueuedLabel> GUI::Run() {
    std::vector<QueuedLabel> labels;
    g_Queue = &labels;
    for (GUIBehaviour* b : GameObject::FindObjectsOfType<GUIBehaviour>()) {
        if (!b->isActiveAndEnabled()) continue;
        // A standard exception from one behaviour is logged, and the others still get their turn.
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    g_Queue = nullptr;
    return labels;
}

void GUI::Draw(RenderBatch& batch, const std::vector<QueuedLabel>& labels, int screenHeight) {
    TextRasterizer* raster = TextRasterizer::Get();
    auto font = Font::Default();
    if (!raster || !font) return;
    for (const auto& l : labels) {
        auto tex = raster->Render(font->file, l.style.fontSize, l.style.fontStyle, l.text);
        if (!tex) continue;
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // The alignment value is row * 3 + column: 5 gives row 1, column 2, which is middle height
        // and right-aligned.
        int row = static_cast<int>(l.style.alignment) / 3, col = static_cast<int>(l.style.alignment) % 3;
        // Top-left origin rectangle to bottom-left screen pixels.
        float top = static_cast<float>(screenHeight) - l.position.y;
        // On a screen 1920 high, a label at y 100 with height 50 spans 1820 down to 1770.
        float bottom = top - l.position.height;
        float x = col == 0   ? l.position.x
                  : col == 1 ? l.position.x + (l.position.width - w) * 0.5f
                             : l.position.x + l.position.width - w;
        float y = row == 0 ? top - h : row == 1 ? bottom + (l.position.height - h) * 0.5f : bottom;
        Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        batch.Quad(tex, c, Color32::From(l.style.textColor * l.color));
    }
}

}  // namespace Engine
