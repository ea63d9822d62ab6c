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

// `n` words from `at` set to `word`, in the widest stores the processor has.
void FillWords4(uint32_t* at, size_t n, uint32_t word) { std::fill(at, at + n, word); }
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void FillWords8(uint32_t* at, size_t n, uint32_t word) {
    const __m256i w = _mm256_set1_epi32(static_cast<int>(word));
    size_t i = 0;
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + i), w);
    for (; i < n; ++i) at[i] = word;
}
#endif
// Whether the processor has AVX2, for the routines chosen at start-up.
bool HasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();  // this runs while statics are set up, perhaps before the library's own
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

using FillWordsFn = void (*)(uint32_t*, size_t, uint32_t);
#if defined(__x86_64__) && defined(__GNUC__)
const FillWordsFn FillWords = HasAvx2() ? FillWords8 : FillWords4;
#else
const FillWordsFn FillWords = FillWords4;
#endif

// Pixels [x0, x1] of a row in one colour.
void FillSpan(Color32* out, int x0, int x1, Color32 k) {
    if (k.a == 255) {
        uint32_t word;
        std::memcpy(&word, &k, sizeof word);
        FillWords(reinterpret_cast<uint32_t*>(out) + x0, static_cast<size_t>(x1 - x0 + 1), word);
    } else {
        for (int x = x0; x <= x1; ++x) Blend(out[x], k.r, k.g, k.b, k.a);
    }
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

// A texture coordinate in 16.16 fixed point, floored (held within 2^24 texels, so that stepping
// it across a span cannot overflow); a step per pixel, rounded.
inline int64_t ToFixed(double f) {
    return f == f ? static_cast<int64_t>(std::floor(std::clamp(f, -0x1p24, 0x1p24) * 65536.0)) : 0;
}
inline int64_t StepToFixed(double f) { return f == f ? std::llround(std::clamp(f, -0x1p24, 0x1p24) * 65536.0) : 0; }

// A span's texture coordinates in 16.16 fixed point: at its first pixel, and the steps per pixel.
struct Steps {
    int64_t u, v, du, dv;
};

// The texel at fixed-point (u, v), held to the texture.
inline uint32_t TexelAt(const uint32_t* texels, int tw, int64_t u, int64_t v, int64_t lastU, int64_t lastV) {
    return texels[static_cast<size_t>(Column(v, lastV)) * tw + Column(u, lastU)];
}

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

// Texels of a span stepped from `f`, each held to the texture, modulated by `k` and blended four
// at a time: what the general loop does for a flat colour.
void FlatSpan4(uint32_t* dst, int x0, int x1, const uint32_t* texels, int tw, int th, Steps f, Color32 k) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16, lastV = static_cast<int64_t>(th - 1) << 16;
    auto next = [&] {
        const uint32_t t = TexelAt(texels, tw, f.u, f.v, lastU, lastV);
        f.u += f.du;
        f.v += f.dv;
        return t;
    };
    int x = x0;
    for (; x + 3 <= x1; x += 4) {
        uint32_t w[4];
        for (uint32_t& t : w) t = next();
        BlendTexels4(dst + x, w, k);
    }
    for (; x <= x1; ++x) BlendTexel(reinterpret_cast<Color32*>(dst)[x], next(), k);
}

// Texels of one row modulated by `k` and blended four pixels at a time, the column stepped in
// 16.16 fixed point from `fu` by `du`, held to the row's ends when `held` (else the span keeps to
// the row).
template <bool held>
void RowSpan4(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu, int64_t du, Color32 k) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto column = [&](int64_t f) { return held ? Column(f, lastU) : static_cast<int>(f >> 16); };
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

// Eight texels modulated by `k`, each blended over its pixel at `dst` as BlendTexel does.
RENDER_AVX2 void Over8(uint32_t* dst, __m256i texels, Color32 k) {
    const __m256i zero = _mm256_setzero_si256(), alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i tint =
        _mm256_setr_epi16(k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a, k.r, k.g, k.b, k.a);
    const __m256i a = _mm256_and_si256(texels, alphas);
    if (_mm256_testz_si256(a, a)) return;  // nothing shows
    __m256i* out = reinterpret_cast<__m256i*>(dst);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphas)) == -1) {  // the texels cover what is under them
        if ((k.r & k.g & k.b & k.a) == 255) {
            _mm256_storeu_si256(out, texels);
            return;
        }
        if (k.a == 255) {
            const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(texels, zero), tint));
            const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(texels, zero), tint));
            _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
            return;
        }
    }
    const __m256i under = _mm256_loadu_si256(out);
    const __m256i lo = OverHalf(_mm256_unpacklo_epi8(texels, zero), _mm256_unpacklo_epi8(under, zero), tint);
    const __m256i hi = OverHalf(_mm256_unpackhi_epi8(texels, zero), _mm256_unpackhi_epi8(under, zero), tint);
    _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
}

// RowSpan4 eight pixels at a time, on processors that have the wider registers: the same pixels.
template <bool held>
__attribute__((target("avx2"))) void RowSpan8(uint32_t* dst, int x0, int x1, const uint32_t* src, int tw, int64_t fu,
                                              int64_t du, Color32 k) {
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16;
    auto column = [&](int64_t f) { return held ? Column(f, lastU) : static_cast<int>(f >> 16); };
    int x = x0;
    for (; x + 7 <= x1; x += 8, fu += 8 * du) {
        alignas(32) uint32_t w[8];
        for (int i = 0; i < 8; ++i) w[i] = src[column(fu + i * du)];
        Over8(dst + x, _mm256_load_si256(reinterpret_cast<const __m256i*>(w)), k);
    }
    for (; x <= x1; ++x, fu += du) BlendTexel(reinterpret_cast<Color32*>(dst)[x], src[column(fu)], k);
}

// FlatSpan4 eight pixels at a time, the texels gathered: the same pixels. The coordinates are
// stepped in 32-bit lanes where the whole span keeps within them.
__attribute__((target("avx2"))) void FlatSpan8(uint32_t* dst, int x0, int x1, const uint32_t* texels, int tw, int th,
                                               Steps f, Color32 k) {
    const int64_t n = x1 - x0 + 1, limit = int64_t{1} << 30;
    auto keeps = [&](int64_t from, int64_t step) {
        const int64_t to = from + (n - 1) * step;
        return std::min(from, to) > -limit && std::max(from, to) < limit;
    };
    if (!keeps(f.u, f.du) || !keeps(f.v, f.dv)) {
        FlatSpan4(dst, x0, x1, texels, tw, th, f, k);
        return;
    }
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), zero = _mm256_setzero_si256();
    const __m256i du = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(f.du)));
    const __m256i dv = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(f.dv)));
    const __m256i lastU = _mm256_set1_epi32((tw - 1) << 16), lastV = _mm256_set1_epi32((th - 1) << 16);
    const __m256i width = _mm256_set1_epi32(tw);
    int x = x0;
    for (; x + 7 <= x1; x += 8) {
        const int64_t i = x - x0;
        __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(f.u + i * f.du)), du);
        __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(f.v + i * f.dv)), dv);
        u = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(u, zero), lastU), 16);
        v = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(v, zero), lastV), 16);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(v, width), u);
        Over8(dst + x, _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), at, 4), k);
    }
    const int64_t i = x - x0;
    FlatSpan4(dst, x, x1, texels, tw, th, {f.u + i * f.du, f.v + i * f.dv, f.du, f.dv}, k);
}

// Pixels [from, to] of a rectangle's row, pixel i reading texel `cols[i]` of `src` (a row
// `tw` texels long), modulated by `k` and blended eight at a time: the same pixels as
// BlendTexel. `near`: every eight neighbouring pixels read within eight neighbouring texels (the
// texture is drawn at least its own size), so a group's texels come from one load.
__attribute__((target("avx2"))) void RectRow8(uint32_t* dst, const int32_t* cols, int from, int to, const uint32_t* src,
                                              int tw, Color32 k, bool near) {
    int i = from;
    for (; i + 7 <= to; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i));
        const int base = std::min(cols[i], cols[i + 7]);
        if (near && base + 8 <= tw)
            Over8(dst + i,
                  _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base)),
                                              _mm256_sub_epi32(at, _mm256_set1_epi32(base))),
                  k);
        else
            Over8(dst + i, _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), at, 4), k);
    }
    for (; i <= to; ++i) BlendTexel(reinterpret_cast<Color32*>(dst)[i], src[cols[i]], k);
}
#endif

using RowSpanFn = void (*)(uint32_t*, int, int, const uint32_t*, int, int64_t, int64_t, Color32);
using RectRowFn = void (*)(uint32_t*, const int32_t*, int, int, const uint32_t*, int, Color32, bool);
using FlatSpanFn = void (*)(uint32_t*, int, int, const uint32_t*, int, int, Steps, Color32);

// RectRow8 four pixels at a time, for processors without the wider registers.
void RectRow4(uint32_t* dst, const int32_t* cols, int from, int to, const uint32_t* src, int, Color32 k, bool) {
    int i = from;
    for (; i + 3 <= to; i += 4) {
        const uint32_t w[4] = {src[cols[i]], src[cols[i + 1]], src[cols[i + 2]], src[cols[i + 3]]};
        BlendTexels4(dst + i, w, k);
    }
    for (; i <= to; ++i) BlendTexel(reinterpret_cast<Color32*>(dst)[i], src[cols[i]], k);
}

// The row routines for this processor: [0] 16.16 held to the row's ends, [1] 16.16 kept to the
// row; the rectangle rows; spans in one colour reading anywhere in the texture.
struct RowRoutines {
    std::array<RowSpanFn, 2> spans;
    RectRowFn rect;
    FlatSpanFn flat;
};

RowRoutines ChooseRowRoutines() {
#if defined(RENDER_HAS_AVX2_ROWS)
    if (HasAvx2()) return {{RowSpan8<true>, RowSpan8<false>}, RectRow8, FlatSpan8};
#endif
    return {{RowSpan4<true>, RowSpan4<false>}, RectRow4, FlatSpan4};
}

const RowRoutines kRows = ChooseRowRoutines();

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
        // Without a branch: whether the remainder carries follows the edge's slope, which a
        // branch predictor guesses badly.
        r += dr;
        const int64_t carry = r >= d ? 1 : 0;
        q += dq + carry;
        r -= d & -carry;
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
        FillWords(row + m_X0, static_cast<size_t>(m_X1 - m_X0), word);
    }
}

void SoftwareGraphicsDevice::DrawTriangles(const std::shared_ptr<Texture2D>& texture,
                                           const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (m_X0 >= m_X1 || m_Y0 >= m_Y1) return;
    static const std::shared_ptr<Texture2D> none;
    const std::shared_ptr<Texture2D>& tex = texture && texture->width() > 0 && texture->height() > 0 ? texture : none;
    const int n = static_cast<int>(vertices.size());
    auto valid = [&](size_t i) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        return a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n;
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!valid(i)) continue;
        if (i + 5 < indices.size() && valid(i + 3) && Rectangle(vertices, &indices[i], tex)) {
            i += 3;
            continue;
        }
        Triangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], tex);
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

std::span<const SoftwareGraphicsDevice::Run> SoftwareGraphicsDevice::Runs(Level& level, const Color32* texels,
                                                                          int row) {
    RowRuns& r = level.rows[static_cast<size_t>(row)];
    if (r.offset == kUnscanned) {
        const uint32_t* words = reinterpret_cast<const uint32_t*>(texels) + static_cast<size_t>(row) * level.width;
        r.offset = static_cast<int32_t>(level.runs.size());
        const int w = level.width;
        for (int x = 0; x < w;) {
            while (x < w && (words[x] >> 24) == 0) ++x;
            if (x == w) break;
            const int first = x;
            while (x < w && (words[x] >> 24) != 0) ++x;
            if (static_cast<int32_t>(level.runs.size()) > r.offset && first - level.runs.back().last <= 2)
                level.runs.back().last = x - 1;
            else
                level.runs.push_back({first, x - 1});
        }
        r.count = static_cast<int32_t>(level.runs.size()) - r.offset;
    }
    return {level.runs.data() + r.offset, static_cast<size_t>(r.count)};
}

SoftwareGraphicsDevice::RowExtent SoftwareGraphicsDevice::Extent(Level& level, const Color32* texels, int row) {
    const std::span<const Run> runs = Runs(level, texels, row);
    return runs.empty() ? RowExtent{} : RowExtent{runs.front().first, runs.back().last};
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
    if (!texture) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    s.pu = shape.Over(va.uv.x * tw, vb.uv.x * tw, vc.uv.x * tw);
    s.pv = shape.Over(va.uv.y * th, vb.uv.y * th, vc.uv.y * th);
    ReadFrom(texture, s);
}

void SoftwareGraphicsDevice::ReadFrom(const std::shared_ptr<Texture2D>& texture, Sampler& s) {
    const Texture2D* tex = texture.get();
    s.tex = tex;
    s.tw = tex->width(), s.th = tex->height();
    s.texels = tex->GetPixels32().data();
    TextureCache& cache = Cache(texture);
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

bool SoftwareGraphicsDevice::Rectangle(const std::vector<Vertex>& vertices, const int* t,
                                       const std::shared_ptr<Texture2D>& texture) {
    // Four corners, each triangle holding three of them.
    int corners[4], count = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::find(corners, corners + count, t[i]) != corners + count) continue;
        if (count == 4) return false;
        corners[count++] = t[i];
    }
    if (count != 4 || t[0] == t[1] || t[1] == t[2] || t[0] == t[2] || t[3] == t[4] || t[4] == t[5] || t[3] == t[5])
        return false;
    const float sx = m_ScaleX * static_cast<float>(kSub), sy = m_ScaleY * static_cast<float>(kSub);
    int64_t px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = vertices[static_cast<size_t>(corners[i])].position;
        if (!(std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate)) return false;
        px[i] = std::lround(p.x * sx);
        py[i] = std::lround(p.y * sy);
    }
    const int64_t x0 = *std::min_element(px, px + 4), x1 = *std::max_element(px, px + 4);
    const int64_t y0 = *std::min_element(py, py + 4), y1 = *std::max_element(py, py + 4);
    if (x0 == x1 || y0 == y1) return false;
    // Each corner of the rectangle once, the two triangles meeting along a diagonal, one colour,
    // each side's texture coordinate the same at both its corners.
    int seen = 0, sharedMask = 0;
    float side[4]{};  // u left, u right, v bottom, v top
    int sideSet = 0;
    const Color32 k = vertices[static_cast<size_t>(corners[0])].color;
    for (int i = 0; i < 4; ++i) {
        const bool right = px[i] == x1, top = py[i] == y1;
        if ((!right && px[i] != x0) || (!top && py[i] != y0)) return false;
        seen |= 1 << (right + 2 * top);
        if (std::find(t, t + 3, corners[i]) != t + 3 && std::find(t + 3, t + 6, corners[i]) != t + 6)
            sharedMask |= 1 << (right + 2 * top);
        const Vertex& v = vertices[static_cast<size_t>(corners[i])];
        if (!(v.color == k)) return false;
        for (const auto& [at, value] : {std::pair{right ? 1 : 0, v.uv.x}, std::pair{top ? 3 : 2, v.uv.y}}) {
            if (sideSet & (1 << at)) {
                if (side[at] != value) return false;
            } else {
                side[at] = value;
                sideSet |= 1 << at;
            }
        }
    }
    if (seen != 15 || (sharedMask != 0b1001 && sharedMask != 0b0110)) return false;
    FillRectangle(x0, y0, x1, y1, k, texture, side);
    return true;
}

void SoftwareGraphicsDevice::FillRectangle(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color32 k,
                                           const std::shared_ptr<Texture2D>& texture, const float (&side)[4]) {
    // Pixel centres with x0 <= x < x1 and y0 < y <= y1: the left and top sides belong to it, as
    // they do to the two triangles.
    const int64_t first = CeilDiv(x0 - kSub / 2, kSub);
    const int c0 = static_cast<int>(std::max<int64_t>(m_X0, first));
    const int c1 = static_cast<int>(std::min<int64_t>(m_X1 - 1, CeilDiv(x1 - kSub / 2, kSub) - 1));
    const int r0 = static_cast<int>(std::max<int64_t>(m_Y0, FloorDiv(y0 - kSub / 2, kSub) + 1));
    const int r1 = static_cast<int>(std::min<int64_t>(m_Y1 - 1, FloorDiv(y1 - kSub / 2, kSub)));
    if (c0 > c1 || r0 > r1) return;
    auto row = [&](int py) { return &m_Pixels[static_cast<size_t>(py) * m_PixelWidth]; };
    if (!texture) {
        for (int py = r0; py <= r1; ++py) FillSpan(row(py), c0, c1, k);
        return;
    }
    // The texture coordinates in texels, linear from side to side, over pixels from the corner.
    const float fs = 1.0f / static_cast<float>(kSub);
    const float left = static_cast<float>(x0) * fs, bottom = static_cast<float>(y0) * fs;
    const float width = static_cast<float>(x1 - x0) * fs, height = static_cast<float>(y1 - y0) * fs;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Sampler s;
    s.k = k;
    s.white = k.r == 255 && k.g == 255 && k.b == 255;
    s.pu = {side[0] * tw, (side[1] - side[0]) * tw / width, 0};
    s.pv = {side[2] * th, 0, (side[3] - side[2]) * th / height};
    ReadFrom(texture, s);
    // Every row reads the same texel columns: the first pixel's in 16.16 fixed point, stepped by
    // the columns per pixel, each held to the texture.
    const int n = c1 - c0 + 1;
    const double u = static_cast<double>(s.pu.f0) +
                     static_cast<double>(s.pu.dx) * (static_cast<double>(first) + 0.5 - static_cast<double>(left));
    const int64_t du = StepToFixed(s.pu.dx);
    const int64_t fu = ToFixed(u) + (c0 - first) * du;
    const int64_t lastU = static_cast<int64_t>(s.tw - 1) << 16;
    m_Columns.resize(static_cast<size_t>(n));
    int32_t* cols = m_Columns.data();
    for (int i = 0; i < n; ++i) cols[i] = Column(fu + i * du, lastU);
    const bool near = du >= -65536 && du <= 65536;
    // Where the pixels reading each texel column start: enter[c - lo] is the first pixel whose
    // column is at or past c along the row (columns move one way), for the columns the row reads.
    const int lo = std::min(cols[0], cols[n - 1]), hi = std::max(cols[0], cols[n - 1]);
    m_Enter.resize(static_cast<size_t>(hi - lo + 2));
    int32_t* enter = m_Enter.data();
    if (du >= 0) {
        for (int c = lo, i = 0; c <= hi + 1; ++c) {
            while (i < n && cols[i] < c) ++i;
            enter[c - lo] = i;
        }
    } else {
        for (int c = hi + 1, i = 0; c >= lo; --c) {
            while (i < n && cols[i] >= c) ++i;
            enter[c - lo] = i;  // the first pixel whose column is below c
        }
    }
    for (int py = r0; py <= r1; ++py) {
        const float v = s.pv.f0 + s.pv.dy * (static_cast<float>(py) + 0.5f - bottom);
        const int ty = std::clamp(static_cast<int>(v), 0, s.th - 1);
        const uint32_t* src = reinterpret_cast<const uint32_t*>(s.texels) + static_cast<size_t>(ty) * s.tw;
        uint32_t* out = reinterpret_cast<uint32_t*>(row(py)) + c0;
        if (!m_Shortcuts) {
            for (int i = 0; i < n; ++i) BlendTexel(reinterpret_cast<Color32*>(out)[i], src[cols[i]], k);
            continue;
        }
        // Only the pixels reading the runs of texels that show, in groups of eight where the row
        // allows (the pixels past a run read texels that show nothing, or the next run's).
        const std::span<const Run> runs = Runs(*s.level, s.texels, ty);
        int done = 0;
        const int count = static_cast<int>(runs.size());
        for (int j = 0; j < count; ++j) {
            const Run& run = runs[static_cast<size_t>(du >= 0 ? j : count - 1 - j)];
            const int a = std::max(run.first, lo), b = std::min(run.last, hi);
            if (a > b) continue;
            int from = du >= 0 ? enter[a - lo] : enter[b + 1 - lo];
            int to = (du >= 0 ? enter[b + 1 - lo] : enter[a - lo]) - 1;
            from = std::max(from, done);
            if (from > to) continue;
            to = std::min(n - 1, from + ((to - from) | 7));
            kRows.rect(out, cols, from, to, src, s.tw, k, near);
            done = to + 1;
        }
    }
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
        FillSpan(out, x0, x1, s.k);
        return;
    }
    const float fx = static_cast<float>(x0) + 0.5f - shape.xa, fy = static_cast<float>(py) + 0.5f - shape.ya;
    const Plane &pu = s.pu, &pv = s.pv;
    const float u = pu.f0 + pu.dx * fx + pu.dy * fy, v = pv.f0 + pv.dx * fx + pv.dy * fy;
    // Rows reading one texture row step their columns in fixed point, tinted or not.
    if (s.tex && pv.dx == 0.0f && s.flat) {
        QuadRow(s, out, x0, x1, u, v);
        return;
    }
    // The nearest texel, its coordinates stepped along the span in 16.16 fixed point and held to
    // the texture's edges.
    Steps f = {ToFixed(u), ToFixed(v), StepToFixed(pu.dx), StepToFixed(pv.dx)};
    const int tw = s.tw, th = s.th;
    const uint32_t* texels = reinterpret_cast<const uint32_t*>(s.texels);
    if (s.tex && s.flat && m_Shortcuts) {
        kRows.flat(reinterpret_cast<uint32_t*>(out), x0, x1, texels, tw, th, f, s.k);
        return;
    }
    // Every pixel on its own: the reference the shortcuts are held to.
    const int64_t lastU = static_cast<int64_t>(tw - 1) << 16, lastV = static_cast<int64_t>(th - 1) << 16;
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
            const uint32_t t = TexelAt(texels, tw, f.u, f.v, lastU, lastV);
            sr = t & 0xFF, sg = (t >> 8) & 0xFF, sb = (t >> 16) & 0xFF, sa = t >> 24;
            f.u += f.du;
            f.v += f.dv;
        }
        if (s.flat) {
            if (!s.white) sr = Div255(sr * k.r), sg = Div255(sg * k.g), sb = Div255(sb * k.b);
            sa = Div255(sa * k.a);
        } else {
            auto q = [](float c) { return static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f); };
            sr = Div255(sr * q(cr)), sg = Div255(sg * q(cg)), sb = Div255(sb * q(cb)), sa = Div255(sa * q(ca));
            cr += pc[0].dx, cg += pc[1].dx, cb += pc[2].dx, ca += pc[3].dx;
        }
        Blend(out[x], sr, sg, sb, sa);
    }
}

void SoftwareGraphicsDevice::QuadRow(const Sampler& s, Color32* out, int x0, int x1, float u, float v) {
    // One texture row across the span, its column stepped in 16.16 fixed point.
    const int tw = s.tw;
    const int ty = std::clamp(static_cast<int>(v), 0, s.th - 1);
    const uint32_t* src = reinterpret_cast<const uint32_t*>(s.texels) + static_cast<size_t>(ty) * tw;
    const RowExtent row = m_Shortcuts ? Extent(*s.level, s.texels, ty) : RowExtent{0, tw - 1};
    if (row.first > row.last) return;  // nothing in it shows
    const int64_t du = StepToFixed(s.pu.dx), fu0 = ToFixed(u);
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
        if (from <= to) kRows.spans[kept ? 1 : 0](dst, from, to, src, tw, fu, du, s.k);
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
