#pragma once
// A path of cubic bezier segments. Distances are arc lengths measured once, when the path is
// built, from a fine sampling of every segment; every query by distance or by normalised time
// (the fraction of the whole length) reads that table.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json.h"

namespace Engine {

// What a query past either end of the path answers.
enum class EndOfPathInstruction {
    Loop = 0,  // wraps around: distance L + x is distance x
    Stop = 1,  // holds at the nearer end
};

// Four control points: the segment starts at p0, ends at p3 and leaves/enters along p1/p2.
struct BezierSegment {
    Vector3 p0, p1, p2, p3;
    Vector3 Evaluate(float t) const;
    Vector3 Derivative(float t) const;
};

// An anchor of a path with its two handles, given as offsets from the anchor.
struct BezierAnchor {
    Vector3 position;
    Vector3 inHandle;   // toward the previous anchor
    Vector3 outHandle;  // toward the next anchor
};

class BezierPath {
public:
    BezierPath() = default;
    // Explicit control points. A closed path whose last segment does not end where the first
    // begins gets a straight closing segment.
    BezierPath(std::vector<BezierSegment> segments, bool closed);
    // Anchors joined in order; a closed path also joins the last anchor back to the first.
    static BezierPath FromAnchors(const std::vector<BezierAnchor>& anchors, bool closed);
    // Straight segments through the points (handles a third of the way along each side).
    static BezierPath FromPolyline(const std::vector<Vector3>& points, bool closed);

    // JSON forms (points are [x, y] or [x, y, z]):
    //   [[p0, p1, p2, p3], ...]                                    open path of segments
    //   {"closed": bool, "segments": [[p0, p1, p2, p3], ...]}
    //   {"closed": bool, "anchors": [{"position": p, "in": d, "out": d}, ...]}
    // Empty (with the reason in `error`) on anything else.
    static std::optional<BezierPath> FromJson(const Json& json, std::string* error = nullptr);

    bool isClosed() const { return m_Closed; }
    int segmentCount() const { return static_cast<int>(m_Segments.size()); }
    const std::vector<BezierSegment>& segments() const { return m_Segments; }
    bool empty() const { return m_Segments.empty(); }

    // Arc length of the whole path.
    float length() const { return m_Length; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Unit tangent in the direction of travel.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // `t` is the fraction of the length from the start (0 the start, 1 the end).
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirection(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The raw curve parameter: `u` in [0, 1] spread evenly over the segments, whatever their
    // lengths (segment i covers [i / n, (i + 1) / n]).
    Vector3 GetPointAtParameter(float u) const;

    // Points every `spacing` along the path from its start, plus the end point when the last
    // step falls short of it (the start again for a closed path).
    std::vector<Vector3> GetEvenlySpacedPoints(float spacing) const;

    // The same curve with every control point mapped by `map` (an affine map keeps the curve).
    template <class F>
    BezierPath Transformed(F&& map) const {
        std::vector<BezierSegment> segs = m_Segments;
        for (auto& s : segs) s = {map(s.p0), map(s.p1), map(s.p2), map(s.p3)};
        BezierPath p;
        p.m_Closed = m_Closed;
        p.m_Segments = std::move(segs);
        p.Measure();
        return p;
    }

private:
    void Measure();
    float Wrap(float distance, EndOfPathInstruction end) const;
    // Segment index and parameter within it at an arc length in [0, length].
    void Locate(float distance, int& segment, float& t) const;

    std::vector<BezierSegment> m_Segments;
    bool m_Closed = false;
    float m_Length = 0;
    // Samples of every segment: curve parameter and cumulative distance from the path start.
    struct Sample {
        int segment;
        float t;
        double distance;
    };
    std::vector<Sample> m_Samples;
};

}  // namespace Engine
