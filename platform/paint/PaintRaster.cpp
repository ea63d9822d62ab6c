#include "platform/paint/PaintRaster.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/paint/PaintLayer.h"

namespace Engine {

void IntRect::Include(const IntRect& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

namespace {

constexpr int kChunk = 16;  // pixels per chunk of the coverage bookkeeping, one SIMD block
constexpr int kPrefetchRows = 4;

// The strength a pixel still lacks when coverage `c` reaches it after `before`: painting the
// strength of `before` and then the answer equals painting the strength of `c`; 0 when `c`
// adds nothing.
inline unsigned Lacking(unsigned c, unsigned before, unsigned alpha) {
    const unsigned now = (c * alpha + 127) / 255;
    if (!before) return now;
    const unsigned was = (before * alpha + 127) / 255;
    if (now <= was) return 0;
    return ((now - was) * 255 + (255 - was) / 2) / (255 - was);
}

inline void BlendPixel(Color32& d, Color32 bc, unsigned a, bool erase) {
    if (erase) {
        d.a = static_cast<uint8_t>((d.a * (255 - a) + 127) / 255);
    } else if (a == 255) {
        d = {bc.r, bc.g, bc.b, 255};
    } else {
        d = PaintRaster::Over(d, {bc.r, bc.g, bc.b, static_cast<uint8_t>(a)});
    }
}

// For `rows` rows (`dstStride` and `srcStride` bytes apart), dst[i] = max(dst[i], src[i]) for
// i in [0, 16 blocks).
using MaxRowsFn = void (*)(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int rows,
                           int blocks);

void MaxRows(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int rows, int blocks) {
    for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) {
#if defined(__SSE2__)
        for (int i = 0; i < 16 * blocks; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_max_epu8(d, s));
        }
#else
        for (int i = 0; i < 16 * blocks; ++i) dst[i] = std::max(dst[i], src[i]);
#endif
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define PAINT_HAS_AVX2_ROWS 1
// The same two blocks at a time, on processors that have them.
__attribute__((target("avx2"))) void MaxRowsAvx2(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src,
                                                 ptrdiff_t srcStride, int rows, int blocks) {
    for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) {
        int i = 0;
        for (; i + 32 <= 16 * blocks; i += 32) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_max_epu8(d, s));
        }
        if (i < 16 * blocks) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_max_epu8(d, s));
        }
    }
}
#endif

MaxRowsFn ChooseMaxRows() {
#if defined(PAINT_HAS_AVX2_ROWS)
    __builtin_cpu_init();  // this runs while statics are set up, perhaps before the library's own
    if (__builtin_cpu_supports("avx2")) return MaxRowsAvx2;
#endif
    return MaxRows;
}

const MaxRowsFn kMaxRows = ChooseMaxRows();

#if defined(__SSE2__)
// An opaque paint brush over 16 pixels with this call's coverage `cv` where the stroke so far
// had `dv`. Fully covered lanes take the brush colour; where the brush only mixes over the
// pixel by its coverage (a first touch of an opaque pixel), a lane takes (brush * a + pixel *
// (255 - a) + 127) / 255 per channel, as Over does. Answers the lanes done; the other raised
// ones are left.
inline unsigned MixSolid(Color32* px, __m128i cv, __m128i dv, __m128i raised, __m128i brushLanes, __m128i colour) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i fullLanes = _mm_and_si128(raised, _mm_cmpeq_epi8(cv, ones));
    const unsigned full = static_cast<unsigned>(_mm_movemask_epi8(fullLanes));
    if (full == 0xFFFF) {
        for (int g = 0; g < 4; ++g) _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 4 * g), colour);
        return full;
    }
    __m128i p[4];
    for (int g = 0; g < 4; ++g) p[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 4 * g));
    // The pixels' alphas, one per byte.
    const __m128i alphas = _mm_packus_epi16(_mm_packs_epi32(_mm_srli_epi32(p[0], 24), _mm_srli_epi32(p[1], 24)),
                                            _mm_packs_epi32(_mm_srli_epi32(p[2], 24), _mm_srli_epi32(p[3], 24)));
    const __m128i mixLanes =
        _mm_and_si128(raised, _mm_and_si128(_mm_cmpeq_epi8(dv, zero), _mm_cmpeq_epi8(alphas, ones)));
    const unsigned mixed = static_cast<unsigned>(_mm_movemask_epi8(mixLanes)) & ~full;
    const __m128i a = _mm_and_si128(cv, _mm_or_si128(mixLanes, fullLanes));
    const __m128i a2[2] = {_mm_unpacklo_epi8(a, a), _mm_unpackhi_epi8(a, a)};
    const __m128i c255 = _mm_set1_epi16(255), c127 = _mm_set1_epi16(127);
    const __m128i div255 = _mm_set1_epi16(static_cast<short>(0x8081));
    auto mix = [&](__m128i pix, __m128i w) {  // 8 channels of two pixels, w their weights
        const __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(brushLanes, w), _mm_mullo_epi16(pix, _mm_sub_epi16(c255, w))), c127);
        return _mm_srli_epi16(_mm_mulhi_epu16(t, div255), 7);  // exactly t / 255 for any 16-bit t
    };
    for (int g = 0; g < 4; ++g) {
        const unsigned gMixed = (mixed >> (4 * g)) & 0xF, gFull = (full >> (4 * g)) & 0xF;
        if (!gMixed && !gFull) continue;
        __m128i* at = reinterpret_cast<__m128i*>(px + 4 * g);
        if (gFull == 0xF) {
            _mm_storeu_si128(at, colour);
        } else if (!gMixed) {
            // Each lane's byte mask widened to its pixel's four bytes.
            const __m128i b2 =
                (g >> 1) ? _mm_unpackhi_epi8(fullLanes, fullLanes) : _mm_unpacklo_epi8(fullLanes, fullLanes);
            const __m128i m = (g & 1) ? _mm_unpackhi_epi16(b2, b2) : _mm_unpacklo_epi16(b2, b2);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(m, colour), _mm_andnot_si128(m, p[g])));
        } else {
            const __m128i a4 =
                (g & 1) ? _mm_unpackhi_epi16(a2[g >> 1], a2[g >> 1]) : _mm_unpacklo_epi16(a2[g >> 1], a2[g >> 1]);
            const __m128i lo = mix(_mm_unpacklo_epi8(p[g], zero), _mm_unpacklo_epi8(a4, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(p[g], zero), _mm_unpackhi_epi8(a4, zero));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
    return full | mixed;
}
#endif

}  // namespace

void StrokeRasterizer::Chunks::Reset(int rows, int wordsPerRow) {
    words = wordsPerRow;
    bits.assign(static_cast<size_t>(rows) * wordsPerRow, 0);
    y0 = rows;
    y1 = -1;
}

void StrokeRasterizer::Chunks::Set(int y, int x0, int x1) {
    const int c0 = x0 / kChunk, c1 = (x1 - 1) / kChunk;
    uint64_t* r = row(y);
    for (int w = c0 / 64; w <= c1 / 64; ++w) {
        const int lo = std::max(c0, w * 64) - w * 64, hi = std::min(c1, w * 64 + 63) - w * 64;
        const uint64_t upTo = hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
        r[w] |= upTo & ~((uint64_t{1} << lo) - 1);
    }
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
}

void StrokeRasterizer::Plane::Assign(int w, int h) {
    // Whole chunks, and a chunk more so blocks read past a row's last pixel stay in the row.
    stride = (w + kChunk - 1) / kChunk * kChunk + kChunk;
    store.assign(static_cast<size_t>(stride) * h + kChunk, 0);
    data = store.data() + (kChunk - reinterpret_cast<uintptr_t>(store.data()) % kChunk) % kChunk;
}

void StrokeRasterizer::Prepare(int w, int h) {
    if (w == m_W && h == m_H) return;
    m_W = w;
    m_H = h;
    m_Band.Assign(w, kBandRows);
    m_Stroke.Assign(w, h);
    const int words = ((w + kChunk - 1) / kChunk + 63) / 64;
    m_BandChunks.Reset(kBandRows, words);
    m_Done.Reset(h, words);
}

void StrokeRasterizer::EndStroke() {
    // The stroke buffer's bytes outside the chunks named are never read.
    if (m_Done.y0 <= m_Done.y1) std::fill(m_Done.row(m_Done.y0), m_Done.row(m_Done.y1) + m_Done.words, uint64_t{0});
    m_Done.y0 = m_H;
    m_Done.y1 = -1;
}

void StrokeRasterizer::Add(Vector2 p, float diameter, BrushEdge edge) {
    if (diameter != m_LastDiameter) {
        m_LastDiameter = diameter;
        m_LastMask = m_Masks.Get(diameter * 0.5f, edge);
    }
    const BrushMask* mask = m_LastMask;
    if (!mask || mask->xBegin >= mask->xEnd) return;
    const int x0 = static_cast<int>(std::floor(p.x)) - mask->centre;
    const int y0 = static_cast<int>(std::floor(p.y)) - mask->centre;
    // The same mask on the same pixel again adds nothing.
    if (mask == m_Last.mask && x0 == m_Last.x0 && y0 == m_Last.y0) return;
    m_Last = {mask, x0, y0};
    if (x0 + mask->xEnd <= 0 || y0 + mask->yEnd <= 0 || x0 + mask->xBegin >= m_W || y0 + mask->yBegin >= m_H) return;
    if (x0 + mask->xBegin < 0 || y0 + mask->yBegin < 0 || x0 + mask->xEnd > m_W || y0 + mask->yEnd > m_H) {
        const int mxBegin = std::max(0, -x0), mxEnd = std::min(mask->side, m_W - x0);
        const int myBegin = std::max(0, -y0), myEnd = std::min(mask->side, m_H - y0);
        for (int my = myBegin; my < myEnd; ++my) {
            const int b = std::max(mxBegin, mask->rowBegin[my]), e = std::min(mxEnd, mask->rowEnd[my]);
            if (b < e) m_Changed.Include({x0 + b, y0 + my, x0 + e, y0 + my + 1});
        }
        m_Dabs.push_back({mask, x0, y0, myBegin, myEnd, true});
        return;
    }
    m_Changed.Include({x0 + mask->xBegin, y0 + mask->yBegin, x0 + mask->xEnd, y0 + mask->yEnd});
    m_Dabs.push_back({mask, x0, y0, mask->yBegin, mask->yEnd, false});
}

void StrokeRasterizer::ListByBand() {
    // Dabs of one mask weaken with the distance from their centres, so a pixel takes the most
    // from the nearest of them. A pixel nearer to a neighbour on the list with the same mask is
    // left to it: following nearer neighbours from dab to dab ends at a dab no farther from the
    // pixel than its own neighbours, which stamps it with at least as much. So a dab leaves out
    // its rows where no column |u| <= centre is on its side of a neighbour (dx, dy) away:
    // 2 v dy > dx^2 + dy^2 + 2 centre |dx| (u, v from the dab's centre).
    const int n = static_cast<int>(m_Dabs.size());
    for (int k = 0; k < n; ++k) {
        Dab& d = m_Dabs[k];
        if (d.clipped) continue;
        const int centre = d.mask->centre;
        for (const int j : {k - 1, k + 1}) {
            if (j < 0 || j >= n || m_Dabs[j].mask != d.mask) continue;
            const int dx = m_Dabs[j].x0 - d.x0, dy = m_Dabs[j].y0 - d.y0;
            const int t = dx * dx + dy * dy + 2 * centre * std::abs(dx);
            if (dy > 0)
                d.myEnd = std::min(d.myEnd, t / (2 * dy) + centre + 1);
            else if (dy < 0)
                d.myBegin = std::max(d.myBegin, centre - t / (-2 * dy));
        }
    }
    // In stroke order within each band (the order does not change the coverage).
    const int bands = (m_H + kBandRows - 1) / kBandRows;
    m_BandStart.assign(static_cast<size_t>(bands) + 1, 0);
    auto forBands = [](const Dab& d, auto&& f) {
        if (d.myBegin < d.myEnd)
            for (int b = (d.y0 + d.myBegin) / kBandRows, last = (d.y0 + d.myEnd - 1) / kBandRows; b <= last; ++b) f(b);
    };
    for (const Dab& d : m_Dabs) forBands(d, [&](int b) { ++m_BandStart[b + 1]; });
    for (int b = 0; b < bands; ++b) m_BandStart[b + 1] += m_BandStart[b];
    m_BandDabs.resize(m_BandStart[bands]);
    m_BandFill.assign(m_BandStart.begin(), m_BandStart.end() - 1);
    for (int k = 0; k < n; ++k) forBands(m_Dabs[k], [&](int b) { m_BandDabs[m_BandFill[b]++] = k; });
}

void StrokeRasterizer::StampClipped(const Dab& dab, int myBegin, int myEnd, int bandY0) {
    const BrushMask& mask = *dab.mask;
    const int x0 = dab.x0;
    const int mxBegin = std::max(0, -x0), mxEnd = std::min(mask.side, m_W - x0);
    for (int my = myBegin; my < myEnd; ++my) {
        const int b = std::max(mxBegin, mask.rowBegin[my]), e = std::min(mxEnd, mask.rowEnd[my]);
        if (b >= e) continue;
        const int y = dab.y0 + my - bandY0;
        const uint8_t* src = &mask.coverage[static_cast<size_t>(my) * mask.side];
        uint8_t* dst = m_Band.row(y) + x0;
        for (int mx = b; mx < e; ++mx) dst[mx] = std::max(dst[mx], src[mx]);
        m_BandChunks.Set(y, x0 + b, x0 + e);
    }
}

void StrokeRasterizer::StampInBand(const Dab& dab, int bandY0) {
    const BrushMask* mask = dab.mask;
    const int x0 = dab.x0, y0 = dab.y0;
    const int myBegin = std::max(dab.myBegin, bandY0 - y0), myEnd = std::min(dab.myEnd, bandY0 + kBandRows - y0);
    if (dab.clipped) {
        StampClipped(dab, myBegin, myEnd, bandY0);
        return;
    }
    // Each row in whole aligned blocks over the mask's columns: the mask's padding is zero, so
    // the pixels around it keep their coverage.
    const int xa = (x0 + mask->xBegin) & ~(kChunk - 1);
    const int blocks = (x0 + mask->xEnd - xa + kChunk - 1) / kChunk;
    const int c0 = xa / kChunk, c1 = c0 + blocks - 1;
    Chunks& chunks = m_BandChunks;
    if (c0 / 64 == c1 / 64) {
        const uint64_t m = (~uint64_t{0} >> (63 - (c1 - c0))) << (c0 % 64);
        uint64_t* bits = chunks.row(y0 - bandY0) + c0 / 64;
        const int words = chunks.words;
        for (int my = myBegin; my < myEnd; ++my) bits[static_cast<ptrdiff_t>(my) * words] |= m;
    } else {
        for (int my = myBegin; my < myEnd; ++my) chunks.Set(y0 + my - bandY0, xa, x0 + mask->xEnd);
    }
    chunks.y0 = std::min(chunks.y0, y0 + myBegin - bandY0);
    chunks.y1 = std::max(chunks.y1, y0 + myEnd - 1 - bandY0);
    const uint8_t* maskRow = mask->paddedRow(0) + (xa - x0);
    const int maskStride = mask->stride, covStride = m_Band.stride;
    uint8_t* covRow = m_Band.row(y0 - bandY0) + xa;
    kMaxRows(covRow + static_cast<ptrdiff_t>(myBegin) * covStride, covStride,
             maskRow + static_cast<ptrdiff_t>(myBegin) * maskStride, maskStride, myEnd - myBegin, blocks);
}

// The brush colour in the forms the blend uses.
struct StrokeRasterizer::BlendColour {
    Color32 bc;
    bool erase = false;
    bool solid = false;  // an opaque paint brush: full coverage writes the brush colour
#if defined(__SSE2__)
    __m128i lanes;   // two pixels of the brush colour, opaque, one channel per 16-bit lane
    __m128i colour;  // four pixels of the brush colour, opaque
#endif
    explicit BlendColour(const Brush& brush) : bc(Color32::From(brush.color)) {
        erase = brush.mode == PaintMode::Erase;
        solid = !erase && bc.a == 255;
#if defined(__SSE2__)
        lanes = _mm_setr_epi16(bc.r, bc.g, bc.b, 255, bc.r, bc.g, bc.b, 255);
        uint32_t word;
        const Color32 opaque{bc.r, bc.g, bc.b, 255};
        std::memcpy(&word, &opaque, sizeof word);
        colour = _mm_set1_epi32(static_cast<int>(word));
#endif
    }
};

void StrokeRasterizer::BlendBand(Texture2D& target, const BlendColour& colour, int bandY0) {
    Chunks& chunks = m_BandChunks;
    if (chunks.y0 > chunks.y1) return;
    const Color32 bc = colour.bc;
    const bool erase = colour.erase, solid = colour.solid;
    Color32* px = target.pixels().data();
    const int w = m_W;
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
#endif
    for (int by = chunks.y0; by <= chunks.y1; ++by) {
        const int y = bandY0 + by;
        uint64_t* bits = chunks.row(by);
        uint64_t* doneBits = m_Done.row(y);
        uint8_t* covRow = m_Band.row(by);
        uint8_t* doneRow = m_Stroke.row(y);
        Color32* row = px + static_cast<size_t>(y) * w;
        bool any = false;
#if defined(__SSE2__)
        // The pixels of the rows a few ahead are asked for early, as they are seldom in the cache:
        // those of chunks with coverage, each cache line once.
        if (const int ahead = by + kPrefetchRows; ahead <= chunks.y1) {
            const uint64_t* aheadBits = chunks.row(ahead);
            const uint8_t* aheadCov = m_Band.row(ahead);
            const char* aheadRow = reinterpret_cast<const char*>(px + static_cast<size_t>(bandY0 + ahead) * w);
            const char* last = nullptr;
            for (int wi = 0; wi < chunks.words; ++wi)
                for (uint64_t b = aheadBits[wi]; b; b &= b - 1) {
                    const int x = (wi * 64 + std::countr_zero(b)) * kChunk;
                    const __m128i cv = _mm_load_si128(reinterpret_cast<const __m128i*>(aheadCov + x));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi8(cv, _mm_setzero_si128())) == 0xFFFF) continue;
                    const char* p = aheadRow + x * sizeof(Color32);
                    const char* end = p + kChunk * sizeof(Color32) - 1;
                    if ((reinterpret_cast<uintptr_t>(p) ^ reinterpret_cast<uintptr_t>(last)) >= 64)
                        _mm_prefetch(p, _MM_HINT_T0);
                    _mm_prefetch(end, _MM_HINT_T0);
                    last = end;
                }
        }
#endif
        for (int wi = 0; wi < chunks.words; ++wi) {
            const uint64_t word = bits[wi];
            if (!word) continue;
            bits[wi] = 0;
            // The stroke so far holds only the chunks its bits name (a new stroke has none).
            const uint64_t had = doneBits[wi];
            uint64_t wrote = 0;
            for (uint64_t b = word; b; b &= b - 1) {
                const uint64_t bit = b & (~b + 1);
                const int x = (wi * 64 + std::countr_zero(b)) * kChunk;
                uint8_t* cov = covRow + x;
                uint8_t* done = doneRow + x;
                // Lanes this chunk's coverage raises.
                unsigned raise = 0;
                uint8_t c[kChunk], before[kChunk];
#if defined(__SSE2__)
                const __m128i cv = _mm_load_si128(reinterpret_cast<const __m128i*>(cov));
                _mm_store_si128(reinterpret_cast<__m128i*>(cov), _mm_setzero_si128());
                const __m128i dv =
                    (had & bit) ? _mm_load_si128(reinterpret_cast<const __m128i*>(done)) : _mm_setzero_si128();
                const __m128i mx = _mm_max_epu8(cv, dv);
                const __m128i raised = _mm_andnot_si128(_mm_cmpeq_epi8(mx, dv), full);
                raise = static_cast<unsigned>(_mm_movemask_epi8(raised));
                if (!raise) continue;
                _mm_store_si128(reinterpret_cast<__m128i*>(done), mx);
                wrote |= bit;
                if (solid && x + kChunk <= w) {
                    raise &= ~MixSolid(row + x, cv, dv, raised, colour.lanes, colour.colour);
                    if (!raise) continue;
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(c), cv);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(before), dv);
#else
                for (int i = 0; i < kChunk; ++i) {
                    c[i] = cov[i];
                    before[i] = (had & bit) ? done[i] : 0;
                    cov[i] = 0;
                    if (c[i] > before[i]) raise |= 1u << i;
                }
                if (!raise) continue;
                for (int i = 0; i < kChunk; ++i) done[i] = std::max(c[i], before[i]);
                wrote |= bit;
#endif
                for (; raise; raise &= raise - 1) {
                    const int i = std::countr_zero(raise);
                    const unsigned a = Lacking(c[i], before[i], bc.a);
                    if (a) BlendPixel(row[x + i], bc, a, erase);
                }
            }
            doneBits[wi] |= wrote;
            any |= wrote != 0;
        }
        if (any) {
            m_Done.y0 = std::min(m_Done.y0, y);
            m_Done.y1 = std::max(m_Done.y1, y);
        }
    }
    chunks.y0 = kBandRows;
    chunks.y1 = -1;
}

IntRect StrokeRasterizer::DrawStroke(Texture2D& target, const std::vector<StrokePoint>& points, const Brush& brush,
                                     bool continues) {
    if (points.empty()) return {};
    Prepare(target.width(), target.height());
    if (!continues) EndStroke();
    m_LastDiameter = -1;
    m_LastMask = nullptr;
    m_Dabs.clear();
    m_Last = {};
    Add(points[0].position, points[0].diameter, brush.edge);
    for (size_t i = 1; i < points.size(); ++i) {
        const StrokePoint& a = points[i - 1];
        const StrokePoint& b = points[i];
        Vector2 d = b.position - a.position;
        float len = d.magnitude();
        // Dabs an eighth of the smaller diameter apart keep the rim of the chain smooth.
        float step = std::max(0.5f, 0.125f * std::min(a.diameter, b.diameter));
        int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int k = 1; k <= n; ++k) {
            float f = static_cast<float>(k) / n;
            Add(a.position + d * f, a.diameter + (b.diameter - a.diameter) * f, brush.edge);
        }
    }
    ListByBand();
    const BlendColour colour(brush);
    const int bands = static_cast<int>(m_BandStart.size()) - 1;
    for (int b = 0; b < bands; ++b) {
        if (m_BandStart[b] == m_BandStart[b + 1]) continue;
        for (int k = m_BandStart[b]; k < m_BandStart[b + 1]; ++k) StampInBand(m_Dabs[m_BandDabs[k]], b * kBandRows);
        BlendBand(target, colour, b * kBandRows);
    }
    const IntRect changed = m_Changed;
    m_Changed = {};
    return changed;
}

namespace PaintRaster {

void FillColor(Texture2D& target, Color32 c) { target.Fill(c); }

void FillPattern(Texture2D& target, const Texture2D& pattern) {
    const int w = target.width(), h = target.height(), pw = pattern.width(), ph = pattern.height();
    const Color32* src = pattern.GetPixels32().data();
    Color32* dst = target.pixels().data();
    for (int y = 0; y < h; ++y) {
        const Color32* prow = src + static_cast<size_t>(y % ph) * pw;
        Color32* row = dst + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) row[x] = prow[x % pw];
    }
}

std::shared_ptr<Texture2D> Resized(const Texture2D& source, int width, int height) {
    auto out = std::make_shared<Texture2D>(width, height);
    out->name = source.name;
    const int sw = source.width(), sh = source.height();
    if (sw == out->width() && sh == out->height()) {
        out->SetPixels32(source.GetPixels32());
        return out;
    }
    const Color32* src = source.GetPixels32().data();
    Color32* dst = out->pixels().data();
    for (int y = 0; y < out->height(); ++y) {
        int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * sh / (2 * static_cast<int64_t>(out->height())));
        for (int x = 0; x < out->width(); ++x) {
            int sx =
                static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * sw / (2 * static_cast<int64_t>(out->width())));
            dst[static_cast<size_t>(y) * out->width() + x] = src[static_cast<size_t>(sy) * sw + sx];
        }
    }
    return out;
}

void Composite(const std::vector<std::shared_ptr<PaintLayer>>& layers, Texture2D& out, IntRect area) {
    const int w = out.width(), h = out.height();
    area.x0 = std::max(area.x0, 0);
    area.y0 = std::max(area.y0, 0);
    area.x1 = std::min(area.x1, w);
    area.y1 = std::min(area.y1, h);
    if (area.empty()) return;
    Color32* dst = out.pixels().data();
    const size_t span = static_cast<size_t>(area.x1 - area.x0);
    bool first = true;
    for (const auto& layer : layers) {
        if (!layer || !layer->enabled || !layer->texture || layer->opacity <= 0) continue;
        const Texture2D& tex = *layer->texture;
        if (tex.width() != w || tex.height() != h) continue;
        const unsigned op = static_cast<unsigned>(std::lround(std::clamp(layer->opacity, 0.0f, 1.0f) * 255.0f));
        const Color32* src = tex.GetPixels32().data();
        for (int y = area.y0; y < area.y1; ++y) {
            const size_t at = static_cast<size_t>(y) * w + area.x0;
            if (first && op == 255) {
                std::memcpy(dst + at, src + at, span * sizeof(Color32));
                continue;
            }
            for (size_t i = 0; i < span; ++i) {
                Color32 s = src[at + i];
                if (op != 255) s.a = static_cast<uint8_t>((s.a * op + 127) / 255);
                dst[at + i] = first ? s : Over(dst[at + i], s);
            }
        }
        first = false;
    }
    if (first) {
        for (int y = area.y0; y < area.y1; ++y)
            std::fill_n(dst + static_cast<size_t>(y) * w + area.x0, span, Color32{});
    }
}

}  // namespace PaintRaster

}  // namespace Engine
