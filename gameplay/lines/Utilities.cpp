/*
 * Formats numbers, measures colours against each other and makes blank sprites, keeping no state
 * between calls.
 */
#include "gameplay/lines/Utilities.h"

#include <cmath>

#include "platform/format.h"

using namespace Engine;

std::string Utilities::FormatString(float f) { return Fmt::Number(f, "F2", true); }

namespace {
float Distance(Color x, Color y) {
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}
}  // namespace

float Utilities::InverseLerpColor(Color a, Color b, Color value) {
    const float d = Distance(a, b);
    if (d == 0.0f) return 0.0f;
    // This is a distance without direction: for red alone, with `a` 0.2 and `b` 0.6, both 0.4 and
    // 0 give 0.5.
    return std::min(Distance(value, a) / d, 1.0f);
}

std::shared_ptr<Sprite> Utilities::CreateSprite(int width, int height) {
    auto tex = std::make_shared<Texture2D>(width, height);
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f}, 100.0f);
}
