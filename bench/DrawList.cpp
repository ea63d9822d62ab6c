/*
 * Replays a list of drawing ops on the CPU with pixman, into a pixel buffer the replay owns. The
 * constructor wraps that buffer as the target image and converts the textures up front; each Draw
 * then walks the ops in order. A clip op changes the box that later clears and quads are cut to,
 * so the order of ops matters. Index triples are paired into quads where possible and composited
 * as rectangles, while the remaining triangles of an op go out in one batch. Colours are
 * premultiplied by alpha on the way, as pixman's OVER operator expects.
 */
#include "DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace DrawListBench {

namespace {

// Red goes in the lowest byte and alpha in the highest, matching PIXMAN_a8b8g8r8. Adding 127
// rounds the division to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
uint32_t Premultiplied(Engine::Color32 c) {
    auto mul = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
    return mul(c.r) | mul(c.g) << 8 | mul(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
}

pixman_color_t PixmanColor(Engine::Color32 c) {
    // Multiplying by 257 widens 8 bits to pixman's 16 so that 255 becomes exactly 65535.
    auto mul = [&](uint8_t v) { return static_cast<uint16_t>((v * c.a + 127) / 255 * 257); };
    return {mul(c.r), mul(c.g), mul(c.b), static_cast<uint16_t>(c.a * 257)};
}

// 16.16 fixed point: 1.5 becomes 98304.
pixman_fixed_t Fixed(double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536.0)); }

}  // namespace

PixmanReplay::PixmanReplay(const std::vector<Op>& ops, int width, int height)
    : m_Ops(ops), m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height) {
    // The image borrows the memory of m_Pixels, so that vector must not be resized while the image
    // lives. The stride is in bytes.
    m_Target = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, m_Pixels.data(), width * 4);
    // The images are made before the first timed frame.
    for (const Op& op : ops)
        if (op.kind == Op::Draw && op.texture) Source(op.texture);
}

// Unref releases only the pixman images; their pixels belong to the vectors, which are destroyed
// after this body has run.
PixmanReplay::~PixmanReplay() {
    for (auto& [key, image] : m_Images) pixman_image_unref(image.image);
    pixman_image_unref(m_Target);
}

// Converts a texture on first use and caches it by address, so later changes to its pixels are not
// picked up.
pixman_image_t* PixmanReplay::Source(const std::shared_ptr<Engine::Texture2D>& texture) {
    Image& img = m_Images[texture.get()];
    if (img.image) return img.image;
    const int w = texture->width(), h = texture->height();
    img.bits.resize(static_cast<size_t>(w) * h);
    const auto& px = texture->GetPixels32();
    img.white = true;
    for (size_t i = 0; i < px.size(); ++i) {
        img.bits[i] = Premultiplied(px[i]);
        // Fully transparent texels don't count against white, since their colour never shows.
        img.white = img.white && (px[i].a == 0 || (px[i].r & px[i].g & px[i].b) == 255);
    }
    img.image = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, img.bits.data(), w * 4);
    pixman_image_set_filter(img.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return img.image;
}

void PixmanReplay::Draw() {
    m_Quads = m_Triangles = 0;
    m_Clip = {0, 0, m_Width, m_Height};
    for (const Op& op : m_Ops) DrawOp(op);
}

void PixmanReplay::DrawOp(const Op& op) {
    // Both edges are clamped to the target: on a 1080-wide one, x 1000 with width 200 gives 1000
    // to 1080. An op without a rectangle restores the whole target.
    if (op.kind == Op::Clip) {
        m_Clip = {0, 0, m_Width, m_Height};
        if (op.clip)
            m_Clip = {std::clamp(op.clip->x, 0, m_Width), std::clamp(op.clip->y, 0, m_Height),
                      std::clamp(op.clip->x + op.clip->width, 0, m_Width),
                      std::clamp(op.clip->y + op.clip->height, 0, m_Height)};
        return;
    }
    if (op.kind == Op::Clear) {
        if (m_Clip.x2 > m_Clip.x1 && m_Clip.y2 > m_Clip.y1)
            pixman_fill(m_Pixels.data(), m_Width, 32, m_Clip.x1, m_Clip.y1, m_Clip.x2 - m_Clip.x1,
                        m_Clip.y2 - m_Clip.y1, Premultiplied(Engine::Color32::From(op.color)));
        return;
    }
    const auto& v = op.vertices;
    const auto& ix = op.indices;
    const int n = static_cast<int>(v.size());
    pixman_image_t* texture = op.texture ? Source(op.texture) : nullptr;
    const double tw = op.texture ? op.texture->width() : 0, th = op.texture ? op.texture->height() : 0;
    std::vector<pixman_triangle_t> loose;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        const int a = ix[i], b = ix[i + 1], c = ix[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Two triangles over four corners of one colour: a quad.
        std::array<int, 6> q{};
        // Indices 0,1,2, 0,2,3 leave 3 as the fourth corner. A second triangle that repeats the
        // first's corners leaves -1 and is no quad.
        bool quad = i + 5 < ix.size();
        int corners[4] = {a, b, c, -1};
        if (quad) {
            for (int k = 0; k < 6; ++k) q[static_cast<size_t>(k)] = ix[i + static_cast<size_t>(k)];
            for (int k = 3; k < 6; ++k) {
                const int t = q[static_cast<size_t>(k)];
                if (t < 0 || t >= n) quad = false;
                if (t != a && t != b && t != c) corners[3] = t;
            }
            quad = quad && corners[3] >= 0;
            for (int k = 1; quad && k < 4; ++k) quad = v[corners[k]].color == v[a].color;
        }
        if (!quad) {
            auto point = [&](int at) { return pixman_point_fixed_t{Fixed(v[at].position.x), Fixed(v[at].position.y)}; };
            loose.push_back({point(a), point(b), point(c)});
            continue;
        }
        // Steps over the second triangle before any of the exits below; otherwise a clipped quad's
        // second half would be examined again.
        i += 3;
        ++m_Quads;
        float x0 = v[a].position.x, x1 = x0, y0 = v[a].position.y, y1 = y0;
        for (int k : corners) {
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
        }
        // Edges round to whole pixels by pixel centre: 10.4 starts at pixel 10, 10.6 at pixel 11.
        // Quads sharing an edge round it alike, so they neither overlap nor leave a gap.
        const int bx0 = std::max(m_Clip.x1, static_cast<int>(std::floor(x0 + 0.5f)));
        const int by0 = std::max(m_Clip.y1, static_cast<int>(std::floor(y0 + 0.5f)));
        const int bx1 = std::min(m_Clip.x2, static_cast<int>(std::floor(x1 + 0.5f)));
        const int by1 = std::min(m_Clip.y2, static_cast<int>(std::floor(y1 + 0.5f)));
        if (bx0 >= bx1 || by0 >= by1) continue;
        const Engine::Color32 k = v[a].color;
        if (!texture) {
            const pixman_color_t colour = PixmanColor(k);
            pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
            pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, m_Target, 0, 0, 0, 0, bx0, by0, bx1 - bx0,
                                     by1 - by0);
            pixman_image_unref(solid);
            continue;
        }
        // Screen to texel coordinates through the first triangle's corners.
        const double px = v[a].position.x, py = v[a].position.y;
        const double e1x = v[b].position.x - px, e1y = v[b].position.y - py;
        const double e2x = v[c].position.x - px, e2y = v[c].position.y - py;
        const double det = e1x * e2y - e2x * e1y;
        // The three corners lie on one line, so the mapping has no solution.
        if (det == 0) continue;
        const double u0 = v[a].uv.x * tw, v0 = v[a].uv.y * th;
        const double du1 = v[b].uv.x * tw - u0, dv1 = v[b].uv.y * th - v0;
        const double du2 = v[c].uv.x * tw - u0, dv2 = v[c].uv.y * th - v0;
        const double m00 = (du1 * e2y - du2 * e1y) / det, m01 = (du2 * e1x - du1 * e2x) / det;
        const double m10 = (dv1 * e2y - dv2 * e1y) / det, m11 = (dv2 * e1x - dv1 * e2x) / det;
        // Pixman maps target positions back to texels. For corners (100,50), (300,50), (300,150)
        // with uv (0,0), (1,0), (1,1) on a 64x32 texture, det is 20000, m00 and m11 are 0.32 and
        // the x offset is -32, so x = 300 lands on texel 64.
        pixman_transform_t t{};
        t.matrix[0][0] = Fixed(m00);
        t.matrix[0][1] = Fixed(m01);
        t.matrix[0][2] = Fixed(u0 - m00 * px - m01 * py);
        t.matrix[1][0] = Fixed(m10);
        t.matrix[1][1] = Fixed(m11);
        t.matrix[1][2] = Fixed(v0 - m10 * px - m11 * py);
        t.matrix[2][2] = pixman_fixed_1;
        // The transform stays on the cached image, so each textured quad must set its own before
        // compositing.
        pixman_image_set_transform(texture, &t);
        const int w = bx1 - bx0, h = by1 - by0;
        if (k == Engine::Color32{255, 255, 255, 255}) {
            // The source origin equals the target origin because the transform takes screen
            // coordinates, not offsets within the quad.
            pixman_image_composite32(PIXMAN_OP_OVER, texture, nullptr, m_Target, bx0, by0, 0, 0, bx0, by0, w, h);
            continue;
        }
        const pixman_color_t colour = PixmanColor(k);
        pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
        if (m_Images[op.texture.get()].white) {
            // A white texture in a colour: the colour through the texture's alpha.
            pixman_image_composite32(PIXMAN_OP_OVER, solid, texture, m_Target, 0, 0, bx0, by0, bx0, by0, w, h);
        } else {
            // The texture through the colour, channel by channel (the same work; the colours of
            // what shows through are near, not exact).
            pixman_image_set_component_alpha(solid, 1);
            pixman_image_composite32(PIXMAN_OP_OVER, texture, solid, m_Target, bx0, by0, 0, 0, bx0, by0, w, h);
        }
        pixman_image_unref(solid);
    }
    // One call draws the batch after the op's quads; without a texture it takes the first vertex's
    // colour.
    if (!loose.empty()) {
        m_Triangles += static_cast<int>(loose.size());
        const pixman_color_t colour = PixmanColor(v.empty() ? Engine::Color32{} : v[0].color);
        pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
        pixman_composite_triangles(PIXMAN_OP_OVER, texture ? texture : solid, m_Target, PIXMAN_a8, 0, 0, 0, 0,
                                   static_cast<int>(loose.size()), loose.data());
        pixman_image_unref(solid);
    }
}

}  // namespace DrawListBench
