#pragma once
// Pixel work of the painting kit on CPU textures: strokes as chains of dabs stamped from
// precomputed masks into a coverage buffer (so overlapping dabs of one stroke never build up),
// then blended once into the layer, chunk by chunk of the pixels they reached, a band of rows
// at a time; whole-surface fills; layer compositing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/paint/Brush.h"
#include "platform/paint/BrushMask.h"
#include "platform/render/Texture.h"

namespace Engine {

class PaintLayer;

// Pixel rectangle [x0, x1) x [y0, y1).
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    void Include(const IntRect& o);
    static IntRect Full(int w, int h) { return {0, 0, w, h}; }
};

// One point of a stroke: texture position in pixels (origin at the bottom-left corner of the
// texture, pixel (x, y) covering [x, x + 1) x [y, y + 1)) and the dab diameter in pixels.
struct StrokePoint {
    Vector2 position;
    float diameter = 0;
};

class StrokeRasterizer {
public:
    // Draws the dabs of a polyline into `target` with `brush`'s colour, mode and edge: one dab
    // for a single point, otherwise dabs close enough along each piece to form a smooth line
    // whose diameter changes linearly from point to point. Only pixels under the dabs change
    // (the others read or written lie in the same 16-pixel runs of a row). With `continues`, the call goes on with the stroke of the previous call:
    // pixels that stroke already covered only get the difference, so joining pieces drawn
    // frame by frame leaves no darker beads where they meet. Answers the changed pixels.
    IntRect DrawStroke(Texture2D& target, const std::vector<StrokePoint>& points, const Brush& brush,
                       bool continues = false);
    // Forgets the stroke in progress (the next call starts afresh).
    void EndStroke();
    BrushMaskCache& masks() { return m_Masks; }

private:
    // Which 16-pixel chunks of each row hold coverage: `words` bit words per row, rows
    // [y0, y1] the only ones that may have bits set.
    struct Chunks {
        std::vector<uint64_t> bits;
        int words = 0, y0 = 0, y1 = -1;
        void Reset(int rows, int wordsPerRow);
        void Set(int y, int x0, int x1);  // the chunks of pixels [x0, x1) of row y
        uint64_t* row(int y) { return &bits[static_cast<size_t>(y) * words]; }
    };
    // Rows of coverage, each starting on a 16-byte boundary.
    struct Plane {
        std::vector<uint8_t> store;
        uint8_t* data = nullptr;
        int stride = 0;
        void Assign(int w, int h);
        uint8_t* row(int y) { return data + static_cast<size_t>(y) * stride; }
    };
    // A dab on the surface: its mask with the mask's corner on pixel (x0, y0), the mask rows
    // [myBegin, myEnd) it stamps (inside the surface), and whether the mask reaches past an edge of the
    // surface (then it is stamped pixel by pixel).
    struct Dab {
        const BrushMask* mask = nullptr;
        int x0 = 0, y0 = 0;
        int myBegin = 0, myEnd = 0;
        bool clipped = false;
    };
    // Texture rows per band: a call's dabs are stamped and blended band by band, so the band's
    // coverage stays in the cache between the two.
    static constexpr int kBandRows = 32;

    void Prepare(int w, int h);
    // A dab at `p` of `diameter` goes on the list unless it adds nothing; the changed rectangle
    // takes in its pixels.
    void Add(Vector2 p, float diameter, BrushEdge edge);
    void ListByBand();
    void StampInBand(const Dab& dab, int bandY0);
    void StampClipped(const Dab& dab, int myBegin, int myEnd, int bandY0);
    struct BlendColour;
    void BlendBand(Texture2D& target, const BlendColour& colour, int bandY0);

    int m_W = 0, m_H = 0;
    Plane m_Band;    // this call's coverage in the band being drawn; zero outside `m_BandChunks`
    Plane m_Stroke;  // the stroke so far, in the chunks `m_Done` names (other bytes are stale)
    Chunks m_BandChunks, m_Done;
    IntRect m_Changed;  // this call's dabs' bounds
    // The mask for the last diameter asked for.
    const BrushMask* m_LastMask = nullptr;
    float m_LastDiameter = -1;
    Dab m_Last;               // the last dab asked for, on the surface or not
    std::vector<Dab> m_Dabs;  // this call's dabs on the surface, in order along the stroke
    // Indices into `m_Dabs` of the dabs reaching each band: band b's are
    // [m_BandStart[b], m_BandStart[b + 1]).
    std::vector<int> m_BandStart, m_BandDabs, m_BandFill;
    BrushMaskCache m_Masks;
};

namespace PaintRaster {
// Every pixel becomes `c`.
void FillColor(Texture2D& target, Color32 c);
// Every pixel takes the pattern's pixel, the pattern repeated from the bottom-left corner.
void FillPattern(Texture2D& target, const Texture2D& pattern);
// A copy of `source` at width x height (nearest pixel).
std::shared_ptr<Texture2D> Resized(const Texture2D& source, int width, int height);
// Layers drawn in order (index 0 at the bottom), each over the ones below by its alpha and
// opacity, into `out` within `area`; disabled layers are left out.
void Composite(const std::vector<std::shared_ptr<PaintLayer>>& layers, Texture2D& out, IntRect area);
// `src` drawn over `dst` (straight, not premultiplied, alpha).
inline Color32 Over(Color32 dst, Color32 src) {
    unsigned a = src.a;
    if (a == 255 || dst.a == 0) return src.a ? src : dst;
    if (a == 0) return dst;
    if (dst.a == 255) {
        auto mix = [a](unsigned s, unsigned d) { return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255); };
        return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
    }
    unsigned wd = dst.a * (255 - a);  // weight of the colour below, x255
    unsigned outA = a * 255 + wd;     // resulting alpha, x255
    auto mix = [&](unsigned s, unsigned d) { return static_cast<uint8_t>((s * a * 255 + d * wd + outA / 2) / outA); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>((outA + 127) / 255)};
}

}  // namespace PaintRaster

}  // namespace Engine
