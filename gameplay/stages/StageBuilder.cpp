/*
 * Builds the object tree of one stage from its parsed format and its prepared covers. Build
 * creates the root, then calls BuildLine and BuildSegment once per entry in file order and stores
 * each result in the manager's lists, so file order becomes tracing and colouring order. The same
 * index also sets the drawing order of the parts. Values are used here without being checked
 * again, so the format must have come through StageFormat::Parse and the covers through
 * StageBuilder::Prepare. Marker sprites are made once and shared by all stages.
 */
#include "gameplay/stages/StageBuilder.h"

#include <algorithm>
#include <cmath>

#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/Pattern.h"
#include "gameplay/stages/GameManager.h"
#include "platform/bezier.h"
#include "platform/paint.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace {

const Color kInk(0.13f, 0.13f, 0.16f, 1.0f);

// A ring marker of PaintHintRadius: `fill` inside, `rim` at the edge.
std::shared_ptr<Sprite> Ring(Color rim, Color fill) {
    // The picture's side in pixels. It affects only sharpness, because the pixels per unit below
    // are derived from it.
    const int n = 48;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance of the pixel's centre from the picture's centre, as a fraction of the
            // radius. The corner pixel gives hypot(23.5, 23.5) / 24 = 1.38, so it stays clear, and
            // the rim takes the outer 30 percent.
            float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            Color c = d > 1.0f ? Color::clear() : d > 0.7f ? rim : fill;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    // Half the picture must span the marker radius: 0.5 * 48 / 0.2 = 120 pixels per unit makes the
    // 48 pixels 0.4 units wide.
    return Sprite::FromTexture(tex, 0.5f * n / StageBuilder::PaintHintRadius);
}

const std::shared_ptr<Sprite>& StartMarker() {
    // A function-local static, so the texture is drawn on the first call and later calls return
    // the same sprite.
    static auto s = Ring(Color(0.18f, 0.62f, 0.3f, 1), Color(1, 1, 1, 1));
    return s;
}
const std::shared_ptr<Sprite>& EndMarker() {
    static auto s = Ring(Color(0.9f, 0.3f, 0.25f, 1), Color(1, 1, 1, 0.6f));
    return s;
}
const std::shared_ptr<Sprite>& PaintHint() {
    static auto s = Ring(Color(1, 0.75f, 0.1f, 1), Color(1, 0.95f, 0.6f, 0.5f));
    return s;
}

// How far `p` lies from the nearest edge of the loops.
float DistanceToEdge(Vector2 p, const std::vector<std::vector<Vector2>>& loops) {
    // Stays infinite when there are no points, which the caller's clamp turns into its largest
    // scale.
    float best = INFINITY;
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            // The modulo joins the last point back to the first, since flattened loops don't
            // repeat their start.
            const Vector2 a = loop[i], b = loop[(i + 1) % loop.size()], d = b - a;
            const float ll = d.sqrMagnitude();
            // Projects `p` onto the edge and holds the result between its ends. For an edge from
            // (0,0) to (4,0) and p = (5,3), 20 / 16 = 1.25 becomes 1, so the distance is measured
            // to (4,0). A zero-length edge uses its start instead of dividing by zero.
            const float t = ll > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / ll, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, (p - (a + d * t)).magnitude());
        }
    return best;
}

// Attaches to the parent first and then sets the position. Nested children are passed the same
// centre as their parent, not an offset from it, as with Display and Color below.
GameObject* Child(const std::string& name, GameObject* parent, Vector3 position = {}) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->transform()->SetPosition(position);
    return g;
}

std::vector<Pattern> MakePatterns(const std::vector<StageFormat::PatternEntry>& entries) {
    std::vector<Pattern> out;
    for (const auto& e : entries) {
        Pattern p;
        p.color = e.color;
        if (!e.texture.empty()) {
            p.texture = Resources::Load<Sprite>(e.texture);
            // A texture that isn't found is logged, but the pattern is still added with its
            // colour, so list positions keep matching the palette slots.
            if (!p.texture) Debug::LogError("StageBuilder: fill texture " + e.texture + " not found");
        }
        p.requireAd2Unlock = e.requireAd2Unlock;
        p.showFreeIcon = e.showFreeIcon;
        p.showHandTut = e.showHandTut;
        out.push_back(p);
    }
    return out;
}

LinePath* BuildLine(const StageFormat::Line& line, int index, GameObject* parent) {
    GameObject* go = Child(line.name, parent);

    GameObject* surface = Child("Surface", go, {line.surface.center.x, line.surface.center.y, 0});
    auto* pm = surface->AddComponent<PaintManager>();
    pm->pixelsPerUnit = line.surface.pixelsPerUnit;
    // Rounds to whole pixels and keeps at least one: 3.2 units at 50 pixels per unit give 160, and
    // 0.004 units would round to 0 but give 1. SurfacePixels in the format reader counts the same
    // way, so keep the two in step.
    pm->width = std::max(1, static_cast<int>(std::lround(line.surface.size.x * line.surface.pixelsPerUnit)));
    pm->height = std::max(1, static_cast<int>(std::lround(line.surface.size.y * line.surface.pixelsPerUnit)));
    pm->brush.color = kInk;
    pm->brush.mode = PaintMode::Paint;
    pm->brush.size = 1.0f;
    // Scaled by the surface's density so that the ink has the same world width on every surface:
    // 0.14 units are 14 pixels at 100 pixels per unit.
    pm->brush.pixelSize = StageBuilder::LineWidth * line.surface.pixelsPerUnit;
    auto* ink = surface->AddComponent<SpriteRenderer>();
    ink->sprite = pm->resultSprite();
    // Later lines draw over earlier ones. The order stays below MarkerOrder only while the index
    // is under 100.
    ink->sortingOrder = StageBuilder::LineOrder + index;

    auto* path = Child("Path", go)->AddComponent<BezierPathComponent>();
    path->SetPath(line.path);
    auto* sub = Child("SubPath", go)->AddComponent<BezierPathComponent>();
    sub->SetPath(line.subPath);

    auto marker = [&](const char* name, const std::shared_ptr<Sprite>& sprite) {
        GameObject* m = Child(name, go);
        auto* r = m->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = StageBuilder::MarkerOrder;
        m->transform()->SetLocalScale(Vector3::zero());  // shown by the line step
        return m;
    };

    auto* lp = go->AddComponent<LinePath>();
    lp->path = path;
    lp->_subPath = sub;
    lp->_deltaEndDistance = line.deltaEndDistance;
    lp->_followSpeed = line.followSpeed;
    lp->_x = marker("X", StartMarker());
    lp->_o = marker("O", EndMarker());
    lp->_dotsDetail = line.dotsDetail;
    lp->_distanceDelta = line.distanceDelta;
    lp->_rotateAngle = line.rotateAngle;
    lp->ObjectForPaint = pm;
    lp->_signal_x = line.signalX;
    lp->_signal_o = line.signalO;
    lp->_camPos = line.camPos;
    lp->_camSize = line.camSize;
    return lp;
}

SegmentFillTexture* BuildSegment(const StageFormat::Segment& seg, const StageBuilder::Cover& cover, int index,
                                 GameObject* parent) {
    GameObject* go = Child(seg.name, parent);
    // Four consecutive orders per segment: colour, pattern, cover, outline. Segment 2 uses 18 to
    // 21, and segment 3 starts at 22. A fifth layer would need a wider stride here.
    const int order = StageBuilder::SegmentOrder + 4 * index;

    GameObject* display = Child("Display", go, cover.center);
    auto* colour = Child("Color", display, cover.center)->AddComponent<SpriteRenderer>();
    colour->sprite = cover.sprite;
    colour->sortingOrder = order;
    auto* pattern = Child("Pattern", display, cover.center)->AddComponent<SpriteRenderer>();
    pattern->sortingOrder = order + 1;
    display->SetActive(false);

    GameObject* coverGo = Child("Cover", go, cover.center);
    auto* erase = coverGo->AddComponent<SpriteRenderer>();
    // The same sprite and centre as the colour below it, so the cover hides the colour exactly and
    // erasing it uncovers the fill.
    erase->sprite = cover.sprite;
    erase->sortingOrder = order + 2;
    auto* pm = coverGo->AddComponent<PaintManager>();
    // This texture belongs to the shared Assets, so every stage built from them refers to the same
    // one.
    pm->sourceTexture = cover.sprite->texture;
    pm->pixelsPerUnit = cover.sprite->pixelsPerUnit;
    pm->brush.mode = PaintMode::Erase;
    pm->brush.color = Color::white();
    pm->brush.size = 0.6f;
    // Converts the dab to the cover's own pixels: at 50 pixels per unit the 2 units become 100
    // pixels.
    pm->brush.pixelSize = StageBuilder::SegmentBrushDiameter * cover.sprite->pixelsPerUnit;
    pm->SetEnabled(false);  // enabled while the segment is coloured

    GameObject* edge = Child("Edge", go);
    auto* outline = edge->AddComponent<LineRenderer>();
    outline->loop = true;
    outline->SetWidth(0.08f);
    outline->SetColor(Color(1.0f, 0.8f, 0.2f, 1.0f));
    outline->sortingOrder = order + 3;
    std::vector<Vector3> points;
    // Only the first loop gets an edge line, so holes listed after it have none. `front()` needs
    // at least one loop, which Parse guarantees. The flattened points leave out the closing one,
    // and `loop` on the renderer joins the ends.
    const auto loops = StageFormat::Flatten({seg.outline.front()}, 12);
    for (Vector2 p : loops.front()) points.push_back({p.x, p.y, 0});
    outline->SetPositions(points);
    edge->SetActive(false);

    GameObject* hint = Child("Hint", go, seg.pencilAppearPos);
    auto* hintSprite = hint->AddComponent<SpriteRenderer>();
    hintSprite->sprite = PaintHint();
    hintSprite->sortingOrder = StageBuilder::MarkerOrder;
    // At most 1.5 times its picture, and no larger than the room around it, so that a small
    // segment (a nose, a window) still shows around its ring.
    const float room =
        DistanceToEdge({seg.pencilAppearPos.x, seg.pencilAppearPos.y}, StageFormat::Flatten(seg.outline, 12));
    // A room of 0.25 gives 0.25 * 0.9 / 0.2 = 1.125. A room of 0.05 gives 0.225 and is raised to
    // 0.5, so in very tight spots the lower limit wins over the room.
    const float ringScale = std::clamp(room * 0.9f / StageBuilder::PaintHintRadius, 0.5f, 1.5f);
    hint->transform()->SetLocalScale(Vector3::one() * ringScale);
    hint->SetActive(false);

    auto* s = go->AddComponent<SegmentFillTexture>();
    s->_patterns = MakePatterns(seg.patterns);
    s->_goDisplay = display;
    s->_textureErase = erase;
    s->_textureDisplay = colour;
    s->_patternDisplay = pattern;
    s->_paintManager = pm;
    s->_ratioToFill = seg.ratioToFill;
    s->_notiPaint = hint;
    s->_pencilAppearPos = seg.pencilAppearPos;
    s->_pencilEulerAngle = seg.pencilEulerAngle;
    s->_praiseLocalPos = seg.praiseLocalPos;
    s->_canShowAd = seg.canShowAd;
    s->_edgeBound = edge;
    s->_camPos = seg.camPos;
    s->_camSize = seg.camSize;
    return s;
}

}  // namespace

GameObject* StageBuilder::Build(const Assets& assets, Transform* parent) {
    const StageFormat& f = assets.format;
    GameObject* root = GameObject::Create(f.stage, parent);
    auto* gm = root->AddComponent<GameManager>();
    GameObject* lines = Child("Lines", root);
    for (size_t i = 0; i < f.lines.size(); ++i)
        gm->_linePaths.push_back(BuildLine(f.lines[i], static_cast<int>(i), lines));
    GameObject* segments = Child("Segments", root);
    // Covers are matched to segments by index alone, so both lists must have the same length and
    // order, as Prepare makes them.
    for (size_t i = 0; i < f.segments.size(); ++i)
        gm->_segmentFillColors.push_back(BuildSegment(f.segments[i], assets.covers[i], static_cast<int>(i), segments));
    return root;
}
