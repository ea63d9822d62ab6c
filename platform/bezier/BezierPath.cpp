/*
 * Each way of building a path ends in Measure, which walks the segments in small chords and
 * records the running distance at each curve parameter. A query by distance first brings its input
 * into range with Wrap, then Locate searches that table for a segment and parameter, and the
 * segment's own polynomial gives the point or tangent. Queries by time scale by the length and
 * take the same route, while GetPointAtParameter bypasses the table. The table describes
 * m_Segments as they were when measured, so code that changes the segments must call Measure
 * again.
 */
#include "platform/bezier/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }

// Unit vector of any non-zero vector, however short (Vector3::normalized gives up below 1e-5).
Vector3 Unit(Vector3 v) {
    // Squares are summed in double because a component of 1e-30 squares to 1e-60, which float
    // would flush to zero.
    double m = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (m == 0) return {};
    return {static_cast<float>(v.x / m), static_cast<float>(v.y / m), static_cast<float>(v.z / m)};
}

double Dist(Vector3 a, Vector3 b) {
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Sampling density of a segment: enough chords that their total differs from the arc length
// by far less than a thousandth for any reasonably bent segment.
int SampleCount(const BezierSegment& s) {
    // The control polygon is never shorter than the curve, so it gives a cheap upper bound on the
    // length to scale the density by.
    double poly = Dist(s.p0, s.p1) + Dist(s.p1, s.p2) + Dist(s.p2, s.p3);
    double n = std::ceil(poly * 32.0);
    // Clamping comes before the cast, so a huge polygon cannot overflow int. A polygon of 1 unit
    // asks for 32 and gets 64, one of 10 gets 320, and from 32 units up it stays at 1024.
    return static_cast<int>(std::clamp(n, 64.0, 1024.0));
}

bool ReadPoint(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    // Written as a negated <= so that NaN, which fails every comparison, is rejected as well.
    for (const auto& v : j)  // a number past float's range has no single-precision value
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())) return false;
    out = {static_cast<float>(j[0].get<double>()), static_cast<float>(j[1].get<double>()),
           j.size() == 3 ? static_cast<float>(j[2].get<double>()) : 0.0f};
    return true;
}

// Segments read before a bad one stay in `out`, so a caller must discard it on failure. The index
// in the message counts from 0.
bool ReadSegments(const Json& arr, std::vector<BezierSegment>& out, std::string& error) {
    if (!arr.is_array()) {
        error = "segments must be an array";
        return false;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const Json& s = arr[i];
        BezierSegment seg;
        if (!s.is_array() || s.size() != 4 || !ReadPoint(s[0], seg.p0) || !ReadPoint(s[1], seg.p1) ||
            !ReadPoint(s[2], seg.p2) || !ReadPoint(s[3], seg.p3)) {
            error = "segment " + std::to_string(i) + " is not four points";
            return false;
        }
        out.push_back(seg);
    }
    return true;
}

bool ReadAnchors(const Json& arr, std::vector<BezierAnchor>& out, std::string& error) {
    if (!arr.is_array()) {
        error = "anchors must be an array";
        return false;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const Json& a = arr[i];
        BezierAnchor anchor;
        // Once `ok` is false the handle checks are skipped. A handle that is absent is no error
        // and keeps the anchor's default, but one that is present must be a valid point.
        bool ok = a.is_object() && a.contains("position") && ReadPoint(a["position"], anchor.position);
        if (ok && a.contains("in")) ok = ReadPoint(a["in"], anchor.inHandle);
        if (ok && a.contains("out")) ok = ReadPoint(a["out"], anchor.outHandle);
        if (!ok) {
            error = "anchor " + std::to_string(i) + " needs a position and point handles";
            return false;
        }
        out.push_back(anchor);
    }
    return true;
}

}  // namespace

Vector3 BezierSegment::Evaluate(float t) const {
    // De Casteljau: stable for every t and exact at both ends.
    Vector3 a = Mix(p0, p1, t), b = Mix(p1, p2, t), c = Mix(p2, p3, t);
    Vector3 d = Mix(a, b, t), e = Mix(b, c, t);
    return Mix(d, e, t);
}

Vector3 BezierSegment::Derivative(float t) const {
    float u = 1 - t;
    // This is zero at t = 0 when p1 equals p0, and at t = 1 when p2 equals p3.
    // GetDirectionAtDistance has a fallback for those cases.
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

BezierPath::BezierPath(std::vector<BezierSegment> segments, bool closed)
    : m_Segments(std::move(segments)), m_Closed(closed) {
    if (m_Closed && !m_Segments.empty()) {
        Vector3 end = m_Segments.back().p3, start = m_Segments.front().p0;
        // A gap of up to 1e-6 counts as already closed, which avoids a degenerate closing segment
        // made from rounding error.
        if (Dist(end, start) > 1e-6) {
            Vector3 d = start - end;
            // Handles at one and two thirds make the straight segment run at constant speed. From
            // (3, 0, 0) back to (0, 0, 0) they land on (2, 0, 0) and (1, 0, 0).
            m_Segments.push_back({end, end + d / 3.0f, end + d * (2.0f / 3.0f), start});
        }
    }
    Measure();
}

BezierPath BezierPath::FromAnchors(const std::vector<BezierAnchor>& anchors, bool closed) {
    std::vector<BezierSegment> segs;
    auto join = [&](const BezierAnchor& a, const BezierAnchor& b) {
        segs.push_back({a.position, a.position + a.outHandle, b.position + b.inHandle, b.position});
    };
    // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty list from
    // wrapping the unsigned count. Three anchors give two segments, or three when closed.
    for (size_t i = 0; i + 1 < anchors.size(); ++i) join(anchors[i], anchors[i + 1]);
    if (closed && anchors.size() > 1) join(anchors.back(), anchors.front());
    BezierPath p;
    p.m_Segments = std::move(segs);
    p.m_Closed = closed;
    p.Measure();
    return p;
}

BezierPath BezierPath::FromPolyline(const std::vector<Vector3>& points, bool closed) {
    std::vector<BezierSegment> segs;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector3 a = points[i], b = points[i + 1], d = b - a;
        segs.push_back({a, a + d / 3.0f, a + d * (2.0f / 3.0f), b});
    }
    // The constructor adds the closing side, and adds none if the last point already repeats the
    // first. Fewer than two points give an empty path marked open, whatever `closed` says.
    return BezierPath(std::move(segs), closed && points.size() > 1);
}

std::optional<BezierPath> BezierPath::FromJson(const Json& json, std::string* error) {
    std::string err;
    auto fail = [&](const std::string& why) -> std::optional<BezierPath> {
        if (error) *error = "BezierPath: " + why;
        return std::nullopt;
    };
    if (json.is_array()) {
        std::vector<BezierSegment> segs;
        if (!ReadSegments(json, segs, err)) return fail(err);
        return BezierPath(std::move(segs), false);
    }
    if (!json.is_object()) return fail("expected an array of segments or an object");
    bool closed = false;
    if (json.contains("closed")) {
        if (!json["closed"].is_boolean()) return fail("closed must be true or false");
        closed = json["closed"].get<bool>();
    }
    // "segments" wins when both keys are present. An empty array is accepted and gives an empty
    // path.
    if (json.contains("segments")) {
        std::vector<BezierSegment> segs;
        if (!ReadSegments(json["segments"], segs, err)) return fail(err);
        return BezierPath(std::move(segs), closed);
    }
    if (json.contains("anchors")) {
        std::vector<BezierAnchor> anchors;
        if (!ReadAnchors(json["anchors"], anchors, err)) return fail(err);
        return FromAnchors(anchors, closed);
    }
    return fail("needs \"segments\" or \"anchors\"");
}

void BezierPath::Measure() {
    m_Samples.clear();
    double total = 0;
    for (int i = 0; i < segmentCount(); ++i) {
        const BezierSegment& s = m_Segments[i];
        int n = SampleCount(s);
        Vector3 prev = s.p0;
        // Each segment opens with its own t = 0 sample at the distance where the previous one
        // ended, so interpolation does not mix the parameters of two segments.
        m_Samples.push_back({i, 0.0f, total});
        for (int k = 1; k <= n; ++k) {
            float t = static_cast<float>(k) / n;
            Vector3 p = s.Evaluate(t);
            // The sum is kept in double because up to 1024 small chords per segment would build up
            // rounding error in float.
            total += Dist(prev, p);
            prev = p;
            m_Samples.push_back({i, t, total});
        }
    }
    m_Length = static_cast<float>(total);
}

float BezierPath::Wrap(float distance, EndOfPathInstruction end) const {
    if (m_Length <= 0) return 0;
    if (end == EndOfPathInstruction::Stop) return std::clamp(distance, 0.0f, m_Length);
    // fmod keeps the sign of its input, hence the correction below: with length 10, distance -3
    // becomes 7. A distance of exactly 10 becomes 0, so under Loop the far end answers as the
    // start.
    float d = std::fmod(distance, m_Length);
    if (d < 0) d += m_Length;
    return d;
}

// Needs at least one sample, so callers return early for an empty path. At a joint the search
// finds the end of the earlier segment, not the start of the next.
void BezierPath::Locate(float distance, int& segment, float& t) const {
    // First sample at or beyond the distance; the parameter is interpolated from the one before.
    auto it = std::lower_bound(m_Samples.begin(), m_Samples.end(), double(distance),
                               [](const Sample& s, double d) { return s.distance < d; });
    if (it == m_Samples.begin()) {
        segment = it->segment;
        t = it->t;
        return;
    }
    // m_Length is the double total rounded to float and may lie slightly above the last sample.
    if (it == m_Samples.end()) {
        segment = m_Samples.back().segment;
        t = m_Samples.back().t;
        return;
    }
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    segment = hi.segment;
    float tLo = lo.segment == hi.segment ? lo.t : 0.0f;
    double span = hi.distance - lo.distance;
    // Between samples at distance 2 (t = 0.25) and 3 (t = 0.5), distance 2.5 gives f = 0.5 and t =
    // 0.375. A zero span, as on a segment shrunk to a point, takes the later sample instead of
    // dividing by zero.
    float f = span > 0 ? static_cast<float>((distance - lo.distance) / span) : 1.0f;
    t = tLo + (hi.t - tLo) * std::clamp(f, 0.0f, 1.0f);
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_Segments.empty()) return {};
    int seg;
    float t;
    Locate(Wrap(distance, end), seg, t);
    return m_Segments[seg].Evaluate(t);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_Segments.empty()) return {};
    int seg;
    float t;
    Locate(Wrap(distance, end), seg, t);
    const BezierSegment& s = m_Segments[seg];
    Vector3 d = s.Derivative(t);
    if (d.sqrMagnitude() > 0) return Unit(d);
    // A handle folded onto its anchor: the tangent there points along the chord nearby.
    const float h = 1e-3f;
    // The window is cut to the segment, so at t = 0 it runs from 0 to 0.001. If that chord
    // vanishes too, the line from start to end decides, and a segment whose ends coincide yields
    // the zero vector.
    Vector3 chord = s.Evaluate(std::min(1.0f, t + h)) - s.Evaluate(std::max(0.0f, t - h));
    if (chord.sqrMagnitude() > 0) return Unit(chord);
    return Unit(s.p3 - s.p0);
}

Vector3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    return GetPointAtDistance(t * m_Length, end);
}

Vector3 BezierPath::GetDirection(float t, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(t * m_Length, end);
}

Vector3 BezierPath::GetPointAtParameter(float u) const {
    if (m_Segments.empty()) return {};
    float scaled = std::clamp(u, 0.0f, 1.0f) * segmentCount();
    // With 4 segments, u = 0.6 scales to 2.4, which is segment 2 at t = 0.4. The min is for u = 1,
    // which scales to 4 and must become segment 3 at t = 1.
    int seg = std::min(static_cast<int>(scaled), segmentCount() - 1);
    return m_Segments[seg].Evaluate(scaled - seg);
}

std::vector<Vector3> BezierPath::GetEvenlySpacedPoints(float spacing) const {
    std::vector<Vector3> out;
    if (m_Segments.empty() || !(spacing > 0)) return out;
    // Multiples of the spacing, not a running sum, so long paths do not drift.
    for (int i = 0;; ++i) {
        float d = i * spacing;
        if (d >= m_Length) break;
        out.push_back(GetPointAtDistance(d, EndOfPathInstruction::Stop));
    }
    // Stop is essential here, as Loop would turn the full length into 0. Length 10 with spacing 4
    // gives points at 0, 4, 8 and 10, and spacing 5 gives 0, 5 and 10 with no duplicate end.
    out.push_back(GetPointAtDistance(m_Length, EndOfPathInstruction::Stop));
    return out;
}

}  // namespace Engine
