#pragma once
// Immediate-mode labels drawn over everything: components derived from GUIBehaviour get
// OnGUI once per rendered frame and call GUI::Label there. Rectangles are in screen pixels
// with the origin at the top-left, as immediate-mode layouts count.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"

namespace Engine {

struct GUIStyle {
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GUIBehaviour : public Component {
public:
    void Awake() override;
    virtual void OnGUI() = 0;
};

class GUI {
public:
    static Color color;  // multiplied into every label's colour
    static void Label(Rect position, const std::string& text, const GUIStyle& style = {});

    struct QueuedLabel {
        Rect position;
        std::string text;
        GUIStyle style;
        Color color;
    };
    // Runs every active OnGUI and answers the labels they drew (the renderer calls this).
    static std::vector<QueuedLabel> Run();
    static void Draw(RenderBatch& batch, const std::vector<QueuedLabel>& labels, int screenHeight);
};

}  // namespace Engine
