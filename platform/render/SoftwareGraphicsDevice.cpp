#include "platform/render/SoftwareGraphicsDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// Texels are read as words: r in the low byte.
static_assert(std::endian::native == std::endian::little);

constexpr int kSubBits = 8;  // vertex positions snap to 1/256 pixel
constexpr int64_t kSub = int64_t{1} << kSubBits;
constexpr float kMaxCoordinate = 1 << 22;  // beyond this a triangle is not drawn (no overflow)

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }  // b > 0

inline uint32_t Div255(uint32_t v) { return v / 255; }

// Source over destination, in the integer steps of a classic software blitter:
// source colour modulated, weighted by its alpha, over the destination weighted by the rest.
inline void Blend(Color32& d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if (sa == 255) {
        d = {static_cast<uint8_t>(sr), static_cast<uint8_t>(sg), static_cast<uint8_t>(sb), 255};
        return;
    }
    if (sa == 0) return;
    const uint32_t inv = 255 - sa;
    d.r = static_cast<uint8_t>(Div255(sr * sa) + Div255(inv * d.r));
    d.g = static_cast<uint8_t>(Div255(sg * sa) + Div255(inv * d.g));
    d.b = static_cast<uint8_t>(Div255(sb * sa) + Div255(inv * d.b));
    d.a = static_cast<uint8_t>(sa + Div255(inv * d.a));
}

struct Edge {
    int64_t a, b, c;  // E(x, y) = a x + b y + c, in subpixel units; > 0 inside
    int64_t bias;     // 0 where a pixel centre on the edge belongs to this triangle, 1 elsewhere
};

Edge MakeEdge(int64_t px, int64_t py, int64_t qx, int64_t qy) {
    Edge e;
    e.a = -(qy - py);
    e.b = qx - px;
    e.c = -(e.a * px + e.b * py);
    // Counter-clockwise with y up: left edges run downwards, top edges run leftwards.
    const bool topLeft = qy < py || (qy == py && qx < px);
    e.bias = topLeft ? 0 : 1;
    return e;
}

// An attribute's plane over the triangle: f(x, y) = f0 + dx (x - x0) + dy (y - y0).
struct Plane {
    float f0, dx, dy;
};

Plane MakePlane(float fa, float fb, float fc, float xa, float ya, float xb, float yb, float xc, float yc, float det) {
    const float dx = ((fb - fa) * (yc - ya) - (fc - fa) * (yb - ya)) / det;
    const float dy = ((fc - fa) * (xb - xa) - (fb - fa) * (xc - xa)) / det;
    return {fa, dx, dy};
}

// The first x in [lo, hi] where `holds(x)` is true, for a test that stays true from there on;
// hi + 1 where it holds nowhere.
template <class Test>
int FirstWhere(int lo, int hi, Test holds) {
    int end = hi + 1;
    while (lo < end) {
        const int mid = lo + (end - lo) / 2;
        if (holds(mid))
            end = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The texel column of a 16.16 fixed-point coordinate, held to [0, lastU >> 16].
inline int Column(int64_t fu, int64_t lastU) { return static_cast<int>(std::clamp<int64_t>(fu, 0, lastU) >> 16); }

// A texel modulated by `k`, blended over `d`.
inline void BlendTexel(Color32& d, uint32_t w, Color32 k) {
    const uint32_t sa = Div255((w >> 24) * k.a);
    if (sa == 0) return;
    Blend(d, Div255((w & 0xFF) * k.r), Div255(((w >> 8) & 0xFF) * k.g), Div255(((w >> 16) & 0xFF) * k.b), sa);
}

// Four texels modulated by `k`, each blended over its pixel of `dst` as BlendTexel does.
inline void BlendTexels4(uint32_t* dst, const uint32_t (&w)[4], Color32 k) {
    if (((w[0] | w[1] | w[2] | w[3]) >> 24) == 0) return;                              // nothing shows
    if ((k.r & k.g & k.b & k.a) == 255 && (w[0] & w[1] & w[2] & w[3]) >> 24 == 255) {  // opaque, untinted
        std::memcpy(dst, w, sizeof w);
        return;
    }
#if defined(__SSE2__)
    // Per channel in 16 bits, two pixels a register. With the source alpha a and the rest
    // i = 255 - a: colour s a / 255 + d i / 255, alpha a + d i / 255 (a as s 255 / 255), each
    // quotient floored, as Blend does (its two short cuts, a = 0 and a = 255, come out the same).
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a);
    const __m128i full = _mm_set1_epi16(255), alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto div255 = [](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-32639)), 7); };
    const __m128i texels =
        _mm_setr_epi32(static_cast<int>(w[0]), static_cast<int>(w[1]), static_cast<int>(w[2]), static_cast<int>(w[3]));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    auto half = [&](__m128i s, __m128i d) {
        s = div255(_mm_mullo_epi16(s, tint));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
        return _mm_add_epi16(div255(_mm_mullo_epi16(s, weight)), div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(under, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(under, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
#else
    for (int i = 0; i < 4; ++i) BlendTexel(reinterpret_cast<Color32*>(dst)[i], w[i], k);
#endif
}

// Texels of a span stepped in floats from (u, v) by (du, dv) (held to the texture's edges when
// `held`), modulated by `k` and blended: what the general loop does for a flat colour.
template <bool held>
void FlatSpan(Color32* out, int x0, int x1, const Color32* texels, int tw, int th, float u, float v, float du, float dv,
              Color32 k) {
    const uint32_t* words = reinterpret_cast<const uint32_t*>(texels);
    auto next = [&] {
        int tx = static_cast<int>(u), ty = static_cast<int>(v);
        if constexpr (held) {
            tx = std::clamp(tx, 0, tw - 1);
            ty = std::clamp(ty, 0, th - 1);
        }
        u += du;
        v += dv;
        return words[static_cast<size_t>(ty) * tw + tx];
    };
    uint32_t* dst = reinterpret_cast<uint32_t*>(out);
    int x = x0;
    for (; x + 3 <= x1; x += 4) {
        uint32_t w[4];
        for (uint32_t& t : w) t = next();
        BlendTexels4(dst + x, w, k);
    }
    for (; x <= x1; ++x) BlendTexel(out[x], next(), k);
}

// Untinted texels of one row, the column stepped in 16.16 fixed point from `fu` by `du` and held
// to the row's ends; `ka` is the alpha they are drawn with.
template <bool opaque>
void WhiteSpan(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu, int64_t du, uint32_t ka) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    for (int x = x0; x <= x1; ++x, fu += du) {
        const uint32_t w = src[Column(fu, lastU)];
        const uint32_t a = opaque ? w >> 24 : Div255((w >> 24) * ka);
        if (a == 0) continue;
        if (a == 255) {
            dst[x] = w | 0xFF000000u;
            continue;
        }
        Color32& d = reinterpret_cast<Color32*>(dst)[x];
        Blend(d, w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF, a);
    }
}

// The same four pixels at a time: untinted (k r, g and b 255), alpha `k.a`.
void WhiteSpan4(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu, int64_t du, Color32 k) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto column = [&](int64_t f) { return Column(f, lastU); };
    int x = x0;
    for (; x + 3 <= x1; x += 4, fu += 4 * du) {
        const uint32_t w[4] = {src[column(fu)], src[column(fu + du)], src[column(fu + 2 * du)],
                               src[column(fu + 3 * du)]};
        BlendTexels4(dst + x, w, k);
    }
    for (; x <= x1; ++x, fu += du) BlendTexel(reinterpret_cast<Color32*>(dst)[x], src[column(fu)], k);
}

// Texels of one row tinted by `k`, the column stepped in floats from `u` by `du` (held to the
// row's ends when `held`), as the general loop reads them. Texels [first, last] hold all of the
// row that shows.
template <bool held>
void TintedSpan(Color32* out, int x0, int x1, const uint32_t* src, int tw, float u, float du, Color32 k, int first,
                int last) {
    uint32_t* dst = reinterpret_cast<uint32_t*>(out);
    for (int x = x0; x <= x1;) {
        // Up to four columns, stepped one by one as the general loop steps them.
        uint32_t w[4];
        int n = 0;
        bool past = false;
        for (; n < 4 && x + n <= x1; ++n, u += du) {
            int tx = static_cast<int>(u);
            if constexpr (held) tx = std::clamp(tx, 0, tw - 1);
            // The column moves one way: once past the texels that show, nothing more does.
            if ((past = du >= 0 ? tx > last : tx < first)) break;
            w[n] = src[tx];
        }
        if (n == 4)
            BlendTexels4(dst + x, w, k);
        else
            for (int i = 0; i < n; ++i) BlendTexel(out[x + i], w[i], k);
        if (past) break;
        x += n;
    }
}

}  // namespace

SoftwareGraphicsDevice::SoftwareGraphicsDevice(int width, int height)
    : SoftwareGraphicsDevice(width, height, width, height, false) {}

SoftwareGraphicsDevice::SoftwareGraphicsDevice(int width, int height, int pixelWidth, int pixelHeight,
                                               bool smoothMinified)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_PixelWidth(std::max(1, pixelWidth)),
      m_PixelHeight(std::max(1, pixelHeight)),
      m_ScaleX(static_cast<float>(m_PixelWidth) / static_cast<float>(m_Width)),
      m_ScaleY(static_cast<float>(m_PixelHeight) / static_cast<float>(m_Height)),
      m_SmoothMinified(smoothMinified),
      m_Pixels(static_cast<size_t>(m_PixelWidth) * static_cast<size_t>(m_PixelHeight)) {
    SetClip(std::nullopt);
}

std::unique_ptr<GraphicsDevice> CreateSoftwareGraphicsDevice(int width, int height) {
    return std::make_unique<SoftwareGraphicsDevice>(width, height);
}

void SoftwareGraphicsDevice::BeginFrame() {
    ++m_Frame;
    SetClip(std::nullopt);
    // What is kept of textures that are gone or were not drawn for a while is let go.
    std::erase_if(m_Textures, [&](const auto& entry) {
        return entry.second.source.expired() || m_Frame - entry.second.lastUsed > 600;
    });
}

void SoftwareGraphicsDevice::SetClip(std::optional<RectInt> clip) {
    if (!clip) {
        m_X0 = m_Y0 = 0;
        m_X1 = m_PixelWidth;
        m_Y1 = m_PixelHeight;
        return;
    }
    // Screen pixels to target pixels, each edge rounded to the nearest.
    auto edge = [](int v, float scale, int size) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(v) * scale)), 0, size);
    };
    const int w = std::max(0, clip->width), h = std::max(0, clip->height);
    m_X0 = edge(clip->x, m_ScaleX, m_PixelWidth);
    m_Y0 = edge(clip->y, m_ScaleY, m_PixelHeight);
    m_X1 = std::max(m_X0, edge(clip->x + w, m_ScaleX, m_PixelWidth));
    m_Y1 = std::max(m_Y0, edge(clip->y + h, m_ScaleY, m_PixelHeight));
}

void SoftwareGraphicsDevice::Clear(Color color) {
    const Color32 k = Color32::From(color);
    uint32_t word;
    std::memcpy(&word, &k, sizeof word);
    uint32_t* px = reinterpret_cast<uint32_t*>(m_Pixels.data());
    for (int y = m_Y0; y < m_Y1; ++y) {
        uint32_t* row = px + static_cast<size_t>(y) * m_PixelWidth;
        std::fill(row + m_X0, row + m_X1, word);
    }
}

void SoftwareGraphicsDevice::DrawTriangles(const std::shared_ptr<Texture2D>& texture,
                                           const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (m_X0 >= m_X1 || m_Y0 >= m_Y1) return;
    static const std::shared_ptr<Texture2D> none;
    const std::shared_ptr<Texture2D>& tex = texture && texture->width() > 0 && texture->height() > 0 ? texture : none;
    const int n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        Triangle(vertices[a], vertices[b], vertices[c], tex);
    }
}

SoftwareGraphicsDevice::TextureCache& SoftwareGraphicsDevice::Cache(const std::shared_ptr<Texture2D>& texture) {
    TextureCache& c = m_Textures[texture.get()];
    c.lastUsed = m_Frame;
    if (c.source.lock() != texture || c.version != texture->version()) {
        c.source = texture;
        c.version = texture->version();
        c.levels.clear();
    }
    return c;
}

SoftwareGraphicsDevice::Level& SoftwareGraphicsDevice::Halved(TextureCache& cache, const Texture2D& texture,
                                                              int level) {
    if (cache.levels.empty()) {
        Level self;
        self.width = texture.width();
        self.height = texture.height();
        self.rows.resize(static_cast<size_t>(self.height));
        cache.levels.push_back(std::move(self));
    }
    while (static_cast<int>(cache.levels.size()) <= level) {
        const Level& last = cache.levels.back();
        const bool first = cache.levels.size() == 1;
        const int sw = last.width, sh = last.height;
        const Color32* src = first ? texture.GetPixels32().data() : last.texels.data();
        Level next;
        next.width = std::max(1, sw / 2);
        next.height = std::max(1, sh / 2);
        next.texels.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height));
        next.rows.resize(static_cast<size_t>(next.height));
        // Each texel the mean of the 2 x 2 it covers (a side of one texel is not halved).
        const int dx = sw > 1 ? 1 : 0, dy = sh > 1 ? 1 : 0;
        for (int y = 0; y < next.height; ++y) {
            const Color32* r0 = src + static_cast<size_t>(y * (dy + 1)) * sw;
            const Color32* r1 = r0 + static_cast<size_t>(dy) * sw;
            Color32* out = &next.texels[static_cast<size_t>(y) * next.width];
            for (int x = 0; x < next.width; ++x) {
                const int x0 = x * (dx + 1), x1 = x0 + dx;
                auto mean = [&](uint8_t Color32::*c) {
                    return static_cast<uint8_t>((r0[x0].*c + r0[x1].*c + r1[x0].*c + r1[x1].*c + 2) / 4);
                };
                out[x] = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
            }
        }
        cache.levels.push_back(std::move(next));
    }
    return cache.levels[static_cast<size_t>(level)];
}

SoftwareGraphicsDevice::RowExtent SoftwareGraphicsDevice::Extent(Level& level, const Color32* texels, int row) {
    RowExtent& e = level.rows[static_cast<size_t>(row)];
    if (e.first != kUnscanned) return e;
    const uint32_t* words = reinterpret_cast<const uint32_t*>(texels) + static_cast<size_t>(row) * level.width;
    int first = 0, last = level.width - 1;
    while (first <= last && (words[first] >> 24) == 0) ++first;
    while (last > first && (words[last] >> 24) == 0) --last;
    e = first <= last ? RowExtent{first, last} : RowExtent{level.width, -1};
    return e;
}

void SoftwareGraphicsDevice::Triangle(const Vertex& va, const Vertex& vb0, const Vertex& vc0,
                                      const std::shared_ptr<Texture2D>& texture) {
    for (const Vertex* v : {&va, &vb0, &vc0})
        if (!(std::fabs(v->position.x) < kMaxCoordinate && std::fabs(v->position.y) < kMaxCoordinate)) return;
    const float sx = m_ScaleX * static_cast<float>(kSub), sy = m_ScaleY * static_cast<float>(kSub);
    auto snap = [](float f, float s) { return static_cast<int64_t>(std::lround(f * s)); };
    int64_t ax = snap(va.position.x, sx), ay = snap(va.position.y, sy);
    int64_t bx = snap(vb0.position.x, sx), by = snap(vb0.position.y, sy);
    int64_t cx = snap(vc0.position.x, sx), cy = snap(vc0.position.y, sy);
    const Vertex* vb = &vb0;
    const Vertex* vc = &vc0;
    int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {  // make it counter-clockwise
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(vb, vc);
        area = -area;
    }
    const Edge edges[3] = {MakeEdge(ax, ay, bx, by), MakeEdge(bx, by, cx, cy), MakeEdge(cx, cy, ax, ay)};

    // Rows whose pixel centres may be inside, within the clip.
    const int64_t minY = std::min({ay, by, cy}), maxY = std::max({ay, by, cy});
    const int64_t minX = std::min({ax, bx, cx}), maxX = std::max({ax, bx, cx});
    const int row0 = static_cast<int>(std::max<int64_t>(m_Y0, CeilDiv(minY - kSub / 2, kSub)));
    const int row1 = static_cast<int>(std::min<int64_t>(m_Y1 - 1, FloorDiv(maxY - kSub / 2, kSub)));
    const int colMin = static_cast<int>(std::max<int64_t>(m_X0, CeilDiv(minX - kSub / 2, kSub)));
    const int colMax = static_cast<int>(std::min<int64_t>(m_X1 - 1, FloorDiv(maxX - kSub / 2, kSub)));
    if (row0 > row1 || colMin > colMax) return;

    // Attribute planes over the snapped positions, in pixels.
    const float fs = 1.0f / static_cast<float>(kSub);
    const float xa = static_cast<float>(ax) * fs, ya = static_cast<float>(ay) * fs;
    const float xb = static_cast<float>(bx) * fs, yb = static_cast<float>(by) * fs;
    const float xc = static_cast<float>(cx) * fs, yc = static_cast<float>(cy) * fs;
    const float det = (xb - xa) * (yc - ya) - (xc - xa) * (yb - ya);
    auto plane = [&](float fa, float fb, float fc) { return MakePlane(fa, fb, fc, xa, ya, xb, yb, xc, yc, det); };

    const Texture2D* tex = texture.get();
    int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;
    Plane pu{}, pv{};
    const Color32* texels = tex ? tex->GetPixels32().data() : nullptr;
    Level* level = nullptr;  // the texels read, with the extents of their rows
    if (tex) {
        TextureCache& cache = Cache(texture);
        pu = plane(va.uv.x * tw, vb->uv.x * tw, vc->uv.x * tw);
        pv = plane(va.uv.y * th, vb->uv.y * th, vc->uv.y * th);
        level = &Halved(cache, *tex, 0);
        if (m_SmoothMinified && tex->filterMode != FilterMode::Point) {
            // Texels per pixel along the more shrunk axis: the copy halved the nearest number of
            // times to it (a shrink from 1.41 up samples the copy halved once, from 2.83 twice, ...).
            const float shrink = std::max(std::hypot(pu.dx, pv.dx), std::hypot(pu.dy, pv.dy));
            int halvings = 0;
            while (halvings < 12 && shrink >= static_cast<float>(2 << halvings) * 0.7071f && (tw >> halvings) > 1 &&
                   (th >> halvings) > 1)
                ++halvings;
            if (halvings > 0) {
                level = &Halved(cache, *tex, halvings);
                const Level& l = *level;
                const float ku = static_cast<float>(l.width) / static_cast<float>(tw);
                const float kv = static_cast<float>(l.height) / static_cast<float>(th);
                pu = {pu.f0 * ku, pu.dx * ku, pu.dy * ku};
                pv = {pv.f0 * kv, pv.dx * kv, pv.dy * kv};
                tw = l.width;
                th = l.height;
                texels = l.texels.data();
            }
        }
    }
    const bool flat = va.color == vb->color && va.color == vc->color;
    Plane pc[4]{};
    if (!flat) {
        pc[0] = plane(va.color.r, vb->color.r, vc->color.r);
        pc[1] = plane(va.color.g, vb->color.g, vc->color.g);
        pc[2] = plane(va.color.b, vb->color.b, vc->color.b);
        pc[3] = plane(va.color.a, vb->color.a, vc->color.a);
    }
    const Color32 k = va.color;
    const bool white = flat && k.r == 255 && k.g == 255 && k.b == 255;

    for (int py = row0; py <= row1; ++py) {
        // Columns where every edge function, less its bias, is >= 0 at the pixel centre.
        const int64_t ycS = static_cast<int64_t>(py) * kSub + kSub / 2;
        int64_t lo = colMin, hi = colMax;
        for (const Edge& e : edges) {
            const int64_t k0 = e.a * (kSub / 2) + e.b * ycS + e.c - e.bias;  // E at column 0, less the bias
            const int64_t step = e.a * kSub;
            if (step > 0)
                lo = std::max(lo, CeilDiv(-k0, step));
            else if (step < 0)
                hi = std::min(hi, FloorDiv(k0, -step));
            else if (k0 < 0)
                hi = lo - 1;
        }
        if (lo > hi) continue;
        const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
        Color32* out = &m_Pixels[static_cast<size_t>(py) * m_PixelWidth];
        const float fx = static_cast<float>(x0) + 0.5f - xa, fy = static_cast<float>(py) + 0.5f - ya;

        if (!tex) {
            if (flat) {
                if (k.a == 255) {
                    uint32_t word;
                    std::memcpy(&word, &k, sizeof word);
                    std::fill(reinterpret_cast<uint32_t*>(out) + x0, reinterpret_cast<uint32_t*>(out) + x1 + 1, word);
                } else {
                    for (int x = x0; x <= x1; ++x) Blend(out[x], k.r, k.g, k.b, k.a);
                }
                continue;
            }
        }
        float u = pu.f0 + pu.dx * fx + pu.dy * fy, v = pv.f0 + pv.dx * fx + pv.dy * fy;
        float cr = 0, cg = 0, cb = 0, ca = 0;
        if (!flat) {
            cr = pc[0].f0 + pc[0].dx * fx + pc[0].dy * fy;
            cg = pc[1].f0 + pc[1].dx * fx + pc[1].dy * fy;
            cb = pc[2].f0 + pc[2].dx * fx + pc[2].dy * fy;
            ca = pc[3].f0 + pc[3].dx * fx + pc[3].dy * fy;
        }
        // The nearest texel, held to the texture's edges. The coordinates are stepped along the
        // span, which adds up rounding: a span is read unheld only when it keeps a texel away from
        // the far edges.
        const float uEnd = u + pu.dx * static_cast<float>(x1 - x0), vEnd = v + pv.dx * static_cast<float>(x1 - x0);
        const bool inside = tex && std::min(u, uEnd) >= 0 && std::max(u, uEnd) < static_cast<float>(tw - 1) &&
                            std::min(v, vEnd) >= 0 && std::max(v, vEnd) < static_cast<float>(th - 1);
        auto texel = [&](float fu, float fv) -> Color32 {
            int tx = static_cast<int>(fu), ty = static_cast<int>(fv);
            if (!inside) {
                tx = std::clamp(tx, 0, tw - 1);
                ty = std::clamp(ty, 0, th - 1);
            }
            return texels[static_cast<size_t>(ty) * tw + tx];
        };
        if (tex && pv.dx == 0.0f && flat) {
            // One texture row across the span (axis-aligned quads).
            const int ty = std::clamp(static_cast<int>(v), 0, th - 1);
            const uint32_t* src = reinterpret_cast<const uint32_t*>(texels) + static_cast<size_t>(ty) * tw;
            const RowExtent row = m_Shortcuts ? Extent(*level, texels, ty) : RowExtent{0, tw - 1};
            if (row.first > row.last) continue;  // nothing in it shows
            if (white) {
                // Stepped in 16.16 fixed point. The column only moves one way along the span: the
                // pixels reading texels outside the row's extent are found by halving and left out.
                const int64_t du = std::llround(static_cast<double>(pu.dx) * 65536.0);
                const int64_t fu0 = static_cast<int64_t>(std::floor(static_cast<double>(u) * 65536.0));
                const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
                auto at = [&](int x) {
                    const int64_t fu = fu0 + static_cast<int64_t>(x - x0) * du;
                    return Column(fu, lastU);
                };
                int from = x0, to = x1;
                if (du >= 0) {
                    from = FirstWhere(x0, x1, [&](int x) { return at(x) >= row.first; });
                    to = FirstWhere(from, x1, [&](int x) { return at(x) > row.last; }) - 1;
                } else {
                    from = FirstWhere(x0, x1, [&](int x) { return at(x) <= row.last; });
                    to = FirstWhere(from, x1, [&](int x) { return at(x) < row.first; }) - 1;
                }
                uint32_t* dst = reinterpret_cast<uint32_t*>(out);
                const int64_t fu = fu0 + static_cast<int64_t>(from - x0) * du;
                if (m_Shortcuts)
                    WhiteSpan4(dst, from, to, src, tw, fu, du, k);
                else if (k.a == 255)
                    WhiteSpan<true>(dst, from, to, src, tw, fu, du, k.a);
                else
                    WhiteSpan<false>(dst, from, to, src, tw, fu, du, k.a);
                continue;
            }
            if (m_Shortcuts) {
                if (inside)
                    TintedSpan<false>(out, x0, x1, src, tw, u, pu.dx, k, row.first, row.last);
                else
                    TintedSpan<true>(out, x0, x1, src, tw, u, pu.dx, k, row.first, row.last);
                continue;
            }
        }
        if (tex && flat && m_Shortcuts) {
            if (inside)
                FlatSpan<false>(out, x0, x1, texels, tw, th, u, v, pu.dx, pv.dx, k);
            else
                FlatSpan<true>(out, x0, x1, texels, tw, th, u, v, pu.dx, pv.dx, k);
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            uint32_t sr = 255, sg = 255, sb = 255, sa = 255;
            if (tex) {
                const Color32 s = texel(u, v);
                sr = s.r, sg = s.g, sb = s.b, sa = s.a;
                u += pu.dx;
                v += pv.dx;
            }
            if (flat) {
                if (!white) {
                    sr = Div255(sr * k.r), sg = Div255(sg * k.g), sb = Div255(sb * k.b);
                }
                sa = Div255(sa * k.a);
            } else {
                auto q = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
                sr = Div255(sr * q(cr)), sg = Div255(sg * q(cg)), sb = Div255(sb * q(cb)), sa = Div255(sa * q(ca));
                cr += pc[0].dx, cg += pc[1].dx, cb += pc[2].dx, ca += pc[3].dx;
            }
            Blend(out[x], sr, sg, sb, sa);
        }
    }
}

std::shared_ptr<Texture2D> SoftwareGraphicsDevice::ReadPixels() {
    auto tex = std::make_shared<Texture2D>(m_PixelWidth, m_PixelHeight);
    std::memcpy(tex->pixels().data(), m_Pixels.data(), m_Pixels.size() * sizeof(Color32));
    tex->Apply();
    return tex;
}

}  // namespace Engine
