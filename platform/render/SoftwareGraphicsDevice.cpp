#include "platform/render/SoftwareGraphicsDevice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

// Texels of one row modulated by `k` and blended four pixels at a time, the column stepped in
// fixed point with `frac` bits from `fu` by `du` (16.16), held to the row's ends when `held`
// (else the span keeps to the row).
template <bool held, int frac = 16>
void RowSpan4(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu, int64_t du, Color32 k) {
    static_assert(!held || frac == 16);
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto column = [&](int64_t f) { return held ? Column(f, lastU) : static_cast<int>(f >> frac); };
    int x = x0;
    for (; x + 3 <= x1; x += 4, fu += 4 * du) {
        const uint32_t w[4] = {src[column(fu)], src[column(fu + du)], src[column(fu + 2 * du)],
                               src[column(fu + 3 * du)]};
        BlendTexels4(dst + x, w, k);
    }
    for (; x <= x1; ++x, fu += du) BlendTexel(reinterpret_cast<Color32*>(dst)[x], src[column(fu)], k);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define RENDER_HAS_AVX2_ROWS 1
#define RENDER_AVX2 __attribute__((target("avx2"), always_inline)) inline

RENDER_AVX2 __m256i Div255x16(__m256i x) {  // floor(x / 255) for x < 65025, per 16-bit lane
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(-32639)), 7);
}
// Four pixels' channels in 16 bits: the texel modulated by `tint`, over `d`, as BlendTexels4.
RENDER_AVX2 __m256i OverHalf(__m256i s, __m256i d, __m256i tint) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
    s = Div255x16(_mm256_mullo_epi16(s, tint));
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i weight = _mm256_or_si256(_mm256_andnot_si256(alphaLane, a), _mm256_and_si256(alphaLane, full));
    return _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(s, weight)),
                            Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
}

// RowSpan4 eight pixels at a time, on processors that have the wider registers: the same pixels.
template <bool held, int frac = 16>
__attribute__((target("avx2"))) void RowSpan8(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu,
                                              int64_t du, Color32 k) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto column = [&](int64_t f) { return held ? Column(f, lastU) : static_cast<int>(f >> frac); };
    const bool untinted = (k.r & k.g & k.b & k.a) == 255;
    const __m256i zero = _mm256_setzero_si256(), alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i tint =
        _mm256_setr_epi16(k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a);
    int x = x0;
    for (; x + 7 <= x1; x += 8, fu += 8 * du) {
        alignas(32) uint32_t w[8];
        for (int i = 0; i < 8; ++i) w[i] = src[column(fu + i * du)];
        const __m256i texels = _mm256_load_si256(reinterpret_cast<const __m256i*>(w));
        const __m256i a = _mm256_and_si256(texels, alphas);
        if (_mm256_testz_si256(a, a)) continue;  // nothing shows
        __m256i* at = reinterpret_cast<__m256i*>(dst + x);
        if (untinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphas)) == -1) {
            _mm256_storeu_si256(at, texels);
            continue;
        }
        const __m256i under = _mm256_loadu_si256(at);
        const __m256i lo = OverHalf(_mm256_unpacklo_epi8(texels, zero), _mm256_unpacklo_epi8(under, zero), tint);
        const __m256i hi = OverHalf(_mm256_unpackhi_epi8(texels, zero), _mm256_unpackhi_epi8(under, zero), tint);
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    for (; x <= x1; ++x, fu += du) BlendTexel(reinterpret_cast<Color32*>(dst)[x], src[column(fu)], k);
}
#endif

using RowSpanFn = void (*)(uint32_t*, int, int, const uint32_t*, int, int64_t, int64_t, Color32);

// The row routines for this processor: [0] 16.16 held to the row's ends, [1] 16.16 kept to the
// row, [2] 32.32 kept to the row.
std::array<RowSpanFn, 3> ChooseRowSpans() {
#if defined(RENDER_HAS_AVX2_ROWS)
    __builtin_cpu_init();  // this runs while statics are set up, perhaps before the library's own
    if (__builtin_cpu_supports("avx2")) return {RowSpan8<true>, RowSpan8<false>, RowSpan8<false, 32>};
#endif
    return {RowSpan4<true>, RowSpan4<false>, RowSpan4<false, 32>};
}

const std::array<RowSpanFn, 3> kRowSpans = ChooseRowSpans();

// A run of a float coordinate stepped by additions, u, u + du, ..., each sum rounded: while the
// sums stay within one binade [2^(e-1), 2^e), every one lies on that binade's grid of spacing
// 2^-shift and each addition adds the same whole number of grid steps (du rounded to the grid,
// unless du falls halfway between two, where the rounding goes by the sum's last bit). The run's
// values are then (start + i step) 2^-shift exactly: `pixels` of them, the first u.
struct ExactRun {
    int64_t start = 0, step = 0;
    int shift = 0;
    int pixels = 0;  // 0: no run from u (out of range, or du halfway between grid steps)
};

ExactRun RunOfSums(float u, float du, int most) {
    ExactRun run;
    // Positive coordinates below the texture sizes, with grid steps of at least 2^-32.
    if (!(u >= 0x1p-9f && u < 0x1p23f) || most <= 0) return run;
    int e = 0;
    std::frexp(u, &e);  // u in [2^(e-1), 2^e)
    run.shift = 24 - e;
    const double start = std::ldexp(static_cast<double>(u), run.shift);  // a whole number in [2^23, 2^24)
    const double q = std::ldexp(static_cast<double>(du), run.shift);     // du in grid steps
    if (q - std::floor(q) == 0.5) return run;
    run.start = static_cast<int64_t>(start);
    run.step = std::llround(q);
    // Additions that stay in the binade: the i-th (from value i) does while start + i step + q is
    // in [2^23, 2^24).
    const double lo = 0x1p23, hi = 0x1p24, d = static_cast<double>(run.step);
    auto stays = [&](int64_t i) {
        const double sum = start + static_cast<double>(i) * d + q;
        return sum >= lo && sum < hi;
    };
    int64_t additions = most - 1;  // at most: values past `most` are not needed
    if (run.step != 0) {
        const double bound = run.step > 0 ? (hi - start - q) / d : (lo - start - q) / d;
        additions = std::clamp<int64_t>(static_cast<int64_t>(std::floor(bound)) + 1, 0, additions);
        while (additions > 0 && !stays(additions - 1)) --additions;
        while (additions < most - 1 && stays(additions)) ++additions;
    } else if (!stays(0)) {
        additions = 0;
    }
    run.pixels = static_cast<int>(additions + 1);
    return run;
}

// Texels of one row tinted by `k`, the column stepped in floats from `u` by `du` (held to the
// row's ends when `held`), as the general loop reads them. Texels [first, last] hold all of the
// row that shows. Where the float steps are exact runs, the run's pixels are blended in fixed
// point; elsewhere the columns are stepped one by one.
template <bool held>
void TintedSpan(Color32* out, int x0, int x1, const uint32_t* src, int tw, float u, float du, Color32 k, int first,
                int last) {
    uint32_t* dst = reinterpret_cast<uint32_t*>(out);
    for (int x = x0; x <= x1;) {
        const ExactRun run = RunOfSums(u, du, x1 - x + 1);
        if (run.pixels >= 8) {
            // The run's columns, as far as they keep within the row and short of the texels past
            // those that show (they move one way).
            auto column = [&](int i) { return (run.start + static_cast<int64_t>(i) * run.step) >> run.shift; };
            const int64_t c0 = column(0);
            if (c0 <= tw - 1 && (du >= 0 ? c0 <= last : c0 >= first)) {
                const int end = du >= 0 ? std::min(last, tw - 1) : first;
                const int n =
                    FirstWhere(0, run.pixels - 1, [&](int i) { return du >= 0 ? column(i) > end : column(i) < end; });
                const int64_t one = int64_t{1} << (32 - run.shift);  // a grid step in 32.32
                kRowSpans[2](dst, x, x + n - 1, src, tw, run.start * one, run.step * one, k);
                const int64_t at = run.start + static_cast<int64_t>(n - 1) * run.step;  // the last value drawn
                u = static_cast<float>(std::ldexp(static_cast<double>(at), -run.shift));
                if (n < run.pixels) {
                    u = static_cast<float>(std::ldexp(static_cast<double>(at + run.step), -run.shift));
                } else {
                    u += du;
                }
                x += n;
                continue;
            }
        }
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

// One edge's bound on the columns of each row, stepped from row to row without dividing. At a
// row, E less the bias at column 0's centre is k0 = q d + r (0 <= r < d, d = |a| kSub): the
// pixel centres inside start at column -q for a left edge (a > 0) and end at q for a right one.
// A horizontal edge (a = 0) lets a whole row in or keeps it out.
struct EdgeWalk {
    int64_t q = 0, r = 0, d = 0;  // the quotient and remainder of k0, and the divisor
    int64_t dq = 0, dr = 0;       // the same of the step per row (b kSub)
    int64_t k0 = 0, step = 0;     // a horizontal edge's value and step
    int side = 0;                 // +1 bounds the start, -1 the end, 0 horizontal

    EdgeWalk() = default;
    EdgeWalk(const Edge& e, int row) {
        k0 = e.a * (kSub / 2) + e.b * (static_cast<int64_t>(row) * kSub + kSub / 2) + e.c - e.bias;
        step = e.b * kSub;
        side = e.a > 0 ? 1 : e.a < 0 ? -1 : 0;
        if (side == 0) return;
        d = (e.a > 0 ? e.a : -e.a) * kSub;
        q = FloorDiv(k0, d);
        r = k0 - q * d;
        dq = FloorDiv(step, d);
        dr = step - dq * d;
    }
    // Narrows [lo, hi] to the columns inside at this row.
    void Bound(int64_t& lo, int64_t& hi) const {
        if (side > 0)
            lo = std::max(lo, -q);
        else if (side < 0)
            hi = std::min(hi, q);
        else if (k0 < 0)
            hi = lo - 1;
    }
    void NextRow() {
        if (side == 0) {
            k0 += step;
            return;
        }
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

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

// A triangle snapped to subpixels and turned counter-clockwise: its edges, the rows and columns
// whose pixel centres it may cover within the clip, and its corners in pixels.
struct SoftwareGraphicsDevice::Shape {
    const Vertex* v[3];
    Edge edges[3];
    int row0, row1, colMin, colMax;
    float xa, ya, xb, yb, xc, yc, det;
    Plane Over(float fa, float fb, float fc) const { return MakePlane(fa, fb, fc, xa, ya, xb, yb, xc, yc, det); }
};

// What a triangle's pixels read: the texture level and its texel planes, the colour (one, or
// planes of four channels).
struct SoftwareGraphicsDevice::Sampler {
    const Texture2D* tex = nullptr;
    const Color32* texels = nullptr;
    Level* level = nullptr;  // the texels read, with the extents of their rows
    int tw = 0, th = 0;
    Plane pu{}, pv{};
    bool flat = true, white = false;
    Color32 k{};
    Plane pc[4]{};
};

bool SoftwareGraphicsDevice::Snap(const Vertex& va, const Vertex& vb, const Vertex& vc, Shape& s) const {
    for (const Vertex* v : {&va, &vb, &vc})
        if (!(std::fabs(v->position.x) < kMaxCoordinate && std::fabs(v->position.y) < kMaxCoordinate)) return false;
    const float sx = m_ScaleX * static_cast<float>(kSub), sy = m_ScaleY * static_cast<float>(kSub);
    auto snap = [](float f, float scale) { return static_cast<int64_t>(std::lround(f * scale)); };
    const int64_t ax = snap(va.position.x, sx), ay = snap(va.position.y, sy);
    int64_t bx = snap(vb.position.x, sx), by = snap(vb.position.y, sy);
    int64_t cx = snap(vc.position.x, sx), cy = snap(vc.position.y, sy);
    s.v[0] = &va, s.v[1] = &vb, s.v[2] = &vc;
    const int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return false;
    if (area < 0) {  // make it counter-clockwise
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(s.v[1], s.v[2]);
    }
    s.edges[0] = MakeEdge(ax, ay, bx, by);
    s.edges[1] = MakeEdge(bx, by, cx, cy);
    s.edges[2] = MakeEdge(cx, cy, ax, ay);
    const int64_t minY = std::min({ay, by, cy}), maxY = std::max({ay, by, cy});
    const int64_t minX = std::min({ax, bx, cx}), maxX = std::max({ax, bx, cx});
    s.row0 = static_cast<int>(std::max<int64_t>(m_Y0, CeilDiv(minY - kSub / 2, kSub)));
    s.row1 = static_cast<int>(std::min<int64_t>(m_Y1 - 1, FloorDiv(maxY - kSub / 2, kSub)));
    s.colMin = static_cast<int>(std::max<int64_t>(m_X0, CeilDiv(minX - kSub / 2, kSub)));
    s.colMax = static_cast<int>(std::min<int64_t>(m_X1 - 1, FloorDiv(maxX - kSub / 2, kSub)));
    if (s.row0 > s.row1 || s.colMin > s.colMax) return false;
    // Attribute planes are taken over the snapped positions, in pixels.
    const float fs = 1.0f / static_cast<float>(kSub);
    s.xa = static_cast<float>(ax) * fs, s.ya = static_cast<float>(ay) * fs;
    s.xb = static_cast<float>(bx) * fs, s.yb = static_cast<float>(by) * fs;
    s.xc = static_cast<float>(cx) * fs, s.yc = static_cast<float>(cy) * fs;
    s.det = (s.xb - s.xa) * (s.yc - s.ya) - (s.xc - s.xa) * (s.yb - s.ya);
    return true;
}

void SoftwareGraphicsDevice::Prepare(const Shape& shape, const std::shared_ptr<Texture2D>& texture, Sampler& s) {
    const Vertex &va = *shape.v[0], &vb = *shape.v[1], &vc = *shape.v[2];
    s.flat = va.color == vb.color && va.color == vc.color;
    s.k = va.color;
    s.white = s.flat && s.k.r == 255 && s.k.g == 255 && s.k.b == 255;
    if (!s.flat) {
        s.pc[0] = shape.Over(va.color.r, vb.color.r, vc.color.r);
        s.pc[1] = shape.Over(va.color.g, vb.color.g, vc.color.g);
        s.pc[2] = shape.Over(va.color.b, vb.color.b, vc.color.b);
        s.pc[3] = shape.Over(va.color.a, vb.color.a, vc.color.a);
    }
    const Texture2D* tex = texture.get();
    if (!tex) return;
    s.tex = tex;
    s.tw = tex->width(), s.th = tex->height();
    s.texels = tex->GetPixels32().data();
    TextureCache& cache = Cache(texture);
    s.pu = shape.Over(va.uv.x * s.tw, vb.uv.x * s.tw, vc.uv.x * s.tw);
    s.pv = shape.Over(va.uv.y * s.th, vb.uv.y * s.th, vc.uv.y * s.th);
    s.level = &Halved(cache, *tex, 0);
    if (!m_SmoothMinified || tex->filterMode == FilterMode::Point) return;
    // Texels per pixel along the more shrunk axis: the copy halved the nearest number of times to
    // it (a shrink from 1.41 up samples the copy halved once, from 2.83 twice, ...).
    const float shrink = std::max(std::hypot(s.pu.dx, s.pv.dx), std::hypot(s.pu.dy, s.pv.dy));
    int halvings = 0;
    while (halvings < 12 && shrink >= static_cast<float>(2 << halvings) * 0.7071f && (s.tw >> halvings) > 1 &&
           (s.th >> halvings) > 1)
        ++halvings;
    if (halvings == 0) return;
    s.level = &Halved(cache, *tex, halvings);
    const Level& l = *s.level;
    const float ku = static_cast<float>(l.width) / static_cast<float>(s.tw);
    const float kv = static_cast<float>(l.height) / static_cast<float>(s.th);
    s.pu = {s.pu.f0 * ku, s.pu.dx * ku, s.pu.dy * ku};
    s.pv = {s.pv.f0 * kv, s.pv.dx * kv, s.pv.dy * kv};
    s.tw = l.width;
    s.th = l.height;
    s.texels = l.texels.data();
}

void SoftwareGraphicsDevice::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc,
                                      const std::shared_ptr<Texture2D>& texture) {
    Shape shape;
    if (!Snap(va, vb, vc, shape)) return;
    Sampler sampler;
    Prepare(shape, texture, sampler);
    EdgeWalk walks[3] = {{shape.edges[0], shape.row0}, {shape.edges[1], shape.row0}, {shape.edges[2], shape.row0}};
    for (int py = shape.row0; py <= shape.row1; ++py) {
        // Columns where every edge function, less its bias, is >= 0 at the pixel centre.
        int64_t lo = shape.colMin, hi = shape.colMax;
        for (EdgeWalk& w : walks) {
            w.Bound(lo, hi);
            w.NextRow();
        }
        if (lo <= hi) Span(shape, sampler, py, static_cast<int>(lo), static_cast<int>(hi));
    }
}

void SoftwareGraphicsDevice::Span(const Shape& shape, const Sampler& s, int py, int x0, int x1) {
    Color32* out = &m_Pixels[static_cast<size_t>(py) * m_PixelWidth];
    if (!s.tex && s.flat) {
        const Color32 k = s.k;
        if (k.a == 255) {
            uint32_t word;
            std::memcpy(&word, &k, sizeof word);
            std::fill(reinterpret_cast<uint32_t*>(out) + x0, reinterpret_cast<uint32_t*>(out) + x1 + 1, word);
        } else {
            for (int x = x0; x <= x1; ++x) Blend(out[x], k.r, k.g, k.b, k.a);
        }
        return;
    }
    const float fx = static_cast<float>(x0) + 0.5f - shape.xa, fy = static_cast<float>(py) + 0.5f - shape.ya;
    const Plane &pu = s.pu, &pv = s.pv;
    float u = pu.f0 + pu.dx * fx + pu.dy * fy, v = pv.f0 + pv.dx * fx + pv.dy * fy;
    // The nearest texel, held to the texture's edges. The coordinates are stepped along the span,
    // which adds up rounding: a span is read unheld only when it keeps a texel away from the far
    // edges.
    const int tw = s.tw, th = s.th;
    const float uEnd = u + pu.dx * static_cast<float>(x1 - x0), vEnd = v + pv.dx * static_cast<float>(x1 - x0);
    const bool inside = s.tex && std::min(u, uEnd) >= 0 && std::max(u, uEnd) < static_cast<float>(tw - 1) &&
                        std::min(v, vEnd) >= 0 && std::max(v, vEnd) < static_cast<float>(th - 1);
    // Untinted rows of axis-aligned quads step their columns in fixed point; tinted ones as the
    // general loop steps them.
    if (s.tex && pv.dx == 0.0f && s.flat && (s.white || m_Shortcuts)) {
        QuadRow(s, out, x0, x1, u, v, inside);
        return;
    }
    if (s.tex && s.flat && m_Shortcuts) {
        if (inside)
            FlatSpan<false>(out, x0, x1, s.texels, tw, th, u, v, pu.dx, pv.dx, s.k);
        else
            FlatSpan<true>(out, x0, x1, s.texels, tw, th, u, v, pu.dx, pv.dx, s.k);
        return;
    }
    // Every pixel on its own: the reference the shortcuts are held to.
    const Plane* pc = s.pc;
    float cr = 0, cg = 0, cb = 0, ca = 0;
    if (!s.flat) {
        cr = pc[0].f0 + pc[0].dx * fx + pc[0].dy * fy;
        cg = pc[1].f0 + pc[1].dx * fx + pc[1].dy * fy;
        cb = pc[2].f0 + pc[2].dx * fx + pc[2].dy * fy;
        ca = pc[3].f0 + pc[3].dx * fx + pc[3].dy * fy;
    }
    const Color32 k = s.k;
    for (int x = x0; x <= x1; ++x) {
        uint32_t sr = 255, sg = 255, sb = 255, sa = 255;
        if (s.tex) {
            int tx = static_cast<int>(u), ty = static_cast<int>(v);
            if (!inside) {
                tx = std::clamp(tx, 0, tw - 1);
                ty = std::clamp(ty, 0, th - 1);
            }
            const Color32 t = s.texels[static_cast<size_t>(ty) * tw + tx];
            sr = t.r, sg = t.g, sb = t.b, sa = t.a;
            u += pu.dx;
            v += pv.dx;
        }
        if (s.flat) {
            if (!s.white) sr = Div255(sr * k.r), sg = Div255(sg * k.g), sb = Div255(sb * k.b);
            sa = Div255(sa * k.a);
        } else {
            auto q = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
            sr = Div255(sr * q(cr)), sg = Div255(sg * q(cg)), sb = Div255(sb * q(cb)), sa = Div255(sa * q(ca));
            cr += pc[0].dx, cg += pc[1].dx, cb += pc[2].dx, ca += pc[3].dx;
        }
        Blend(out[x], sr, sg, sb, sa);
    }
}

void SoftwareGraphicsDevice::QuadRow(const Sampler& s, Color32* out, int x0, int x1, float u, float v, bool inside) {
    // One texture row across the span, its column stepped in 16.16 fixed point.
    const int tw = s.tw;
    const int ty = std::clamp(static_cast<int>(v), 0, s.th - 1);
    const uint32_t* src = reinterpret_cast<const uint32_t*>(s.texels) + static_cast<size_t>(ty) * tw;
    const RowExtent row = m_Shortcuts ? Extent(*s.level, s.texels, ty) : RowExtent{0, tw - 1};
    if (row.first > row.last) return;  // nothing in it shows
    if (!s.white) {
        if (inside)
            TintedSpan<false>(out, x0, x1, src, tw, u, s.pu.dx, s.k, row.first, row.last);
        else
            TintedSpan<true>(out, x0, x1, src, tw, u, s.pu.dx, s.k, row.first, row.last);
        return;
    }
    const int64_t du = std::llround(static_cast<double>(s.pu.dx) * 65536.0);
    const int64_t fu0 = static_cast<int64_t>(std::floor(static_cast<double>(u) * 65536.0));
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto at = [&](int x) { return Column(fu0 + static_cast<int64_t>(x - x0) * du, lastU); };
    // The column only moves one way along the span: the pixels reading texels outside the row's
    // extent are found by halving and left out.
    int from = x0, to = x1;
    if (du >= 0) {
        from = FirstWhere(x0, x1, [&](int x) { return at(x) >= row.first; });
        to = FirstWhere(from, x1, [&](int x) { return at(x) > row.last; }) - 1;
    } else {
        from = FirstWhere(x0, x1, [&](int x) { return at(x) <= row.last; });
        to = FirstWhere(from, x1, [&](int x) { return at(x) < row.first; }) - 1;
    }
    uint32_t* dst = reinterpret_cast<uint32_t*>(out);
    int64_t fu = fu0 + static_cast<int64_t>(from - x0) * du;
    if (m_Shortcuts) {
        // Columns inside the row at both ends (they move one way) need no holding between.
        const int64_t fuTo = fu + static_cast<int64_t>(to - from) * du;
        const bool kept = std::min(fu, fuTo) >= 0 && std::max(fu, fuTo) <= lastU;
        if (from <= to) kRowSpans[kept ? 1 : 0](dst, from, to, src, tw, fu, du, s.k);
        return;
    }
    for (int x = from; x <= to; ++x, fu += du) BlendTexel(out[x], src[Column(fu, lastU)], s.k);
}

std::shared_ptr<Texture2D> SoftwareGraphicsDevice::ReadPixels() {
    auto tex = std::make_shared<Texture2D>(m_PixelWidth, m_PixelHeight);
    std::memcpy(tex->pixels().data(), m_Pixels.data(), m_Pixels.size() * sizeof(Color32));
    tex->Apply();
    return tex;
}

}  // namespace Engine
