// The parts of StageBuilder that need only the engine: a stage's covers rasterised from its
// file. They sit in the stage format's library, so a program reading stage files (the stage
// fuzzer) links them without the rest of gameplay.
#include <algorithm>
#include <cmath>

#include "gameplay/stages/StageBuilder.h"

using namespace Engine;

// Fills segment outlines into white mask textures, which the builder uses both as fill colour and
// as erasable cover. RasterizeCover flattens the curves, sizes a texture from their bounding box
// and fills each pixel row between pairs of edge crossings, so a loop inside another becomes a
// hole. The outline must hold at least one point, or the box stays infinite. Prepare does this for
// each segment in order, so that covers and segments share an index.
StageBuilder::Cover StageBuilder::RasterizeCover(const std::vector<BezierPath>& outline, float pixelsPerUnit) {
    const auto loops = StageFormat::Flatten(outline, 24);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& loop : loops)
        for (Vector2 p : loop) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    // A transparent border around the shape: 3 x 2 units at 50 pixels per unit make a texture of
    // 154 x 104.
    const int margin = 2;
    const int w = static_cast<int>(std::ceil((x1 - x0) * pixelsPerUnit)) + 2 * margin;
    const int h = static_cast<int>(std::ceil((y1 - y0) * pixelsPerUnit)) + 2 * margin;
    const float left = x0 - margin / pixelsPerUnit, bottom = y0 - margin / pixelsPerUnit;
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->Fill(Color32{});
    const Color32 white{255, 255, 255, 255};
    std::vector<float> xs;
    for (int row = 0; row < h; ++row) {
        // Even-odd spans of the pixel centres on this row.
        const float y = bottom + (row + 0.5f) / pixelsPerUnit;
        xs.clear();
        for (const auto& loop : loops)
            for (size_t i = 0; i < loop.size(); ++i) {
                Vector2 a = loop[i], b = loop[(i + 1) % loop.size()];
                // An edge counts only if its ends lie on different sides of the row, with a point
                // on the row counted as below. A shared corner is therefore not counted twice, and
                // horizontal edges never reach the division.
                if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps the columns whose centres lie within the span: crossings 2.2 and 5.6 pixels
            // from the left give columns 2 to 5, with centres 2.5 to 5.5.
            int from = std::max(0, static_cast<int>(std::ceil((xs[i] - left) * pixelsPerUnit - 0.5f)));
            int to = std::min(w - 1, static_cast<int>(std::floor((xs[i + 1] - left) * pixelsPerUnit - 0.5f)));
            for (int col = from; col <= to; ++col) tex->SetPixel32(col, row, white);
        }
    }
    tex->Apply();
    Cover c;
    c.sprite = Sprite::FromTexture(tex, pixelsPerUnit);
    // Taken from the whole-pixel size, not from the outline's box, because rounding up can make
    // the texture slightly larger than the outline.
    c.center = {left + w / pixelsPerUnit * 0.5f, bottom + h / pixelsPerUnit * 0.5f, 0};
    return c;
}

std::shared_ptr<StageBuilder::Assets> StageBuilder::Prepare(StageFormat format) {
    auto a = std::make_shared<Assets>();
    for (const auto& seg : format.segments) {
        a->covers.push_back(RasterizeCover(seg.outline, format.coverPixelsPerUnit));
        a->covers.back().sprite->name = format.stage + "_" + seg.name;
        a->covers.back().sprite->texture->name = a->covers.back().sprite->name;
    }
    // Moved only after the loop, which still reads the segments and the stage name from `format`.
    a->format = std::move(format);
    return a;
}
