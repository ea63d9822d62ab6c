/*
 * Draws small sprites in code, testing each pixel of a 96 x 96 texture against a shape. Star
 * compares the pixel's distance from the centre with a radius that varies by angle, while
 * PointingHand joins signed distances from Capsule and RoundBox.
 */
#include "gameplay/gamescreen/GameplaySprites.h"

#include <algorithm>
#include <cmath>

#include "gameplay/lines/Utilities.h"

namespace GameplaySprites {

using namespace Engine;

namespace {

// Signed distance to a segment thickened by `r`, negative inside. The ends must differ, or the
// division is by zero.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (ap - ab * t).magnitude() - r;
}

// Signed distance to a box with corners of radius `r`; `half` includes the rounding.
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float r) {
    const float qx = std::abs(p.x - centre.x) - half.x + r, qy = std::abs(p.y - centre.y) - half.y + r;
    return Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude() + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

std::shared_ptr<Sprite> Star(Color color) {
    const int n = 96;
    auto sprite = Utilities::CreateSprite(n, n);
    Texture2D& tex = *sprite->texture;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            const float a = std::atan2(dy, dx);
            // Simplifies to 0.75 + 0.2 cos 5a: five tips at 0.95 of the half width, valleys at
            // 0.55.
            const float edge = 0.55f + 0.4f * std::cos(5.0f * a) * 0.5f + 0.2f;
            tex.SetPixel(x, y, r < edge ? color : Color::clear());
        }
    tex.Apply();
    return sprite;
}

std::shared_ptr<Sprite> PointingHand() {
    const int n = 96;
    auto sprite = Utilities::CreateSprite(n, n);
    Texture2D& tex = *sprite->texture;
    const Color skin(1.0f, 0.84f, 0.68f, 1), outline(0.3f, 0.2f, 0.18f, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vector2 p{(x + 0.5f) / n, (y + 0.5f) / n};
            const float finger = Capsule(p, {0.5f, 0.14f}, {0.5f, 0.6f}, 0.1f);
            const float palm = RoundBox(p, {0.56f, 0.72f}, {0.22f, 0.18f}, 0.09f);
            const float thumb = Capsule(p, {0.36f, 0.66f}, {0.25f, 0.5f}, 0.075f);
            // The smallest distance is the shapes' union, so no outline crosses the hand where
            // they overlap.
            const float d = std::min({finger, palm, thumb});
            // The outline is the outer 0.035, about 3.4 pixels.
            tex.SetPixel(x, y, d < -0.035f ? skin : d < 0.0f ? outline : Color::clear());
        }
    tex.Apply();
    return sprite;
}

}  // namespace GameplaySprites
