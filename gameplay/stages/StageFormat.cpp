/*
 * Reads a stage's JSON into a StageFormat and checks it against the limits that building and
 * playing rely on. A Reader fetches the values and logs each fault with its place; after a fault,
 * reading goes on with a fallback, so one run can report many faults. The result is handed out
 * only if the Reader saw none, which means that half-read items may sit in the lists while parsing
 * but do not reach the caller. Flatten and Inside turn the curves into polygons for these checks,
 * and StageBuilder uses Flatten too.
 */
#include "gameplay/stages/StageFormat.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

using namespace Engine;

namespace {

// Collects the faults of one stage; each is logged with the stage and the item it concerns.
class Reader {
public:
    explicit Reader(std::string stage) : m_Stage(std::move(stage)) {}
    void Fail(const std::string& where, const std::string& what) {
        Debug::LogError("StageFormat: " + m_Stage + (where.empty() ? "" : " " + where) + ": " + what);
        m_Ok = false;
    }
    bool ok() const { return m_Ok; }

    // A missing key is allowed and silently gives the fallback. A value of the wrong type or size
    // gives the fallback as well, but counts as a fault. Bool and Vec follow the same pattern.
    float Float(const Json& obj, const char* key, float fallback, const std::string& where) {
        if (!obj.contains(key)) return fallback;
        const Json& v = obj[key];
        if (!v.is_number()) {
            Fail(where, std::string(key) + " is not a number");
            return fallback;
        }
        const double d = v.get<double>();
        // The range is tested on the double, before the cast, because a number such as 1e300 does
        // not fit into a float.
        if (!InRange(d)) {
            Fail(where, Format("{0} is outside -{1}..{1}", key, StageFormat::MaxMagnitude));
            return fallback;
        }
        return static_cast<float>(d);
    }
    bool Bool(const Json& obj, const char* key, bool fallback, const std::string& where) {
        if (!obj.contains(key)) return fallback;
        // Only JSON true and false pass; 0 and 1 are reported as faults.
        if (!obj[key].is_boolean()) {
            Fail(where, std::string(key) + " is not true or false");
            return fallback;
        }
        return obj[key].get<bool>();
    }
    // A missing text and one of the wrong type both come back empty, but only the second is a
    // fault. A caller that needs the text has to test for empty itself.
    std::string String(const Json& obj, const char* key, const std::string& where) {
        if (!obj.contains(key)) return {};
        if (!obj[key].is_string()) {
            Fail(where, std::string(key) + " is not a text");
            return {};
        }
        return obj[key].get<std::string>();
    }
    Vector3 Vec(const Json& obj, const char* key, Vector3 fallback, const std::string& where) {
        if (!obj.contains(key)) return fallback;
        const Json& v = obj[key];
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            Fail(where, std::string(key) + " is not a point [x, y] or [x, y, z]");
            return fallback;
        }
        // The third coordinate starts from the fallback, so a two-number point keeps the default
        // depth: [3, 4] with a fallback z of -10 gives (3, 4, -10).
        float c[3] = {0, 0, fallback.z};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                Fail(where, std::string(key) + " has a coordinate that is not a number");
                return fallback;
            }
            if (!InRange(v[i].get<double>())) {
                Fail(where, Format("{0} has a coordinate outside -{1}..{1}", key, StageFormat::MaxMagnitude));
                return fallback;
            }
            c[i] = static_cast<float>(v[i].get<double>());
        }
        return {c[0], c[1], c[2]};
    }
    // Unlike the plain values above, a path has no fallback, so a missing key is a fault.
    std::optional<BezierPath> Path(const Json& obj, const char* key, const std::string& where) {
        if (!obj.contains(key)) {
            Fail(where, std::string(key) + " is missing");
            return std::nullopt;
        }
        return PathValue(obj[key], key, where);
    }
    std::optional<BezierPath> PathValue(const Json& v, const std::string& what, const std::string& where) {
        // Runs before the conversion, since afterwards the coordinates are floats and a number too
        // large for one could no longer be reported as what it was.
        if (!CoordinatesInRange(v)) {
            Fail(where, Format("{0} has a coordinate outside -{1}..{1}", what, StageFormat::MaxMagnitude));
            return std::nullopt;
        }
        std::string error;
        auto p = BezierPath::FromJson(v, &error);
        if (!p) {
            Fail(where, what + " is not a bezier path: " + error);
            return std::nullopt;
        }
        // Written as "not above 0" so that a length that is not a number fails too; a plain "<= 0"
        // would let it through. The upper limit below is negated for the same reason.
        if (p->empty() || !(p->length() > 0.0f)) {
            Fail(where, what + " is empty");
            return std::nullopt;
        }
        if (!(p->length() <= StageFormat::MaxPathLength)) {
            Fail(where, Format("{0} is {1} units long, more than {2}", what, p->length(), StageFormat::MaxPathLength));
            return std::nullopt;
        }
        return p;
    }
    // Hands back a surface even when it is faulty, and the fault mark then keeps it from leaving
    // Parse. A missing size reads as 0 x 0 and is reported as having no size.
    StageFormat::Surface Surface(const Json& v, const std::string& where) {
        StageFormat::Surface s;
        if (!v.is_object()) {
            Fail(where, "surface is not an object");
            return s;
        }
        Vector3 c = Vec(v, "center", {}, where);
        Vector3 size = Vec(v, "size", {}, where);
        s.center = {c.x, c.y};
        s.size = {size.x, size.y};
        s.pixelsPerUnit = Float(v, "pixelsPerUnit", s.pixelsPerUnit, where);
        if (!(s.size.x > 0 && s.size.y > 0)) Fail(where, "surface has no size");
        // The pixel limit is tested only when the density itself is valid, and against the longer
        // side: 20 x 5 units at 100 pixels per unit count as 2000 pixels.
        if (!(s.pixelsPerUnit > 0 && s.pixelsPerUnit <= StageFormat::MaxPixelsPerUnit))
            Fail(where, Format("surface pixelsPerUnit must be above 0 and at most {0}", StageFormat::MaxPixelsPerUnit));
        else if (std::max(s.size.x, s.size.y) * s.pixelsPerUnit > StageFormat::MaxSurfacePixels)
            Fail(where, Format("surface of {0} x {1} units at {2} pixels per unit is wider than {3} pixels", s.size.x,
                               s.size.y, s.pixelsPerUnit, StageFormat::MaxSurfacePixels));
        return s;
    }

private:
    static bool InRange(double d) { return std::isfinite(d) && std::fabs(d) <= StageFormat::MaxMagnitude; }
    // Every number inside a path's JSON (before it is read in single precision).
    static bool CoordinatesInRange(const Json& v) {
        // Walks nested lists and objects down to their numbers. Texts, booleans and null pass
        // here, because judging the shape of the path is left to BezierPath::FromJson.
        if (v.is_number()) return InRange(v.get<double>());
        if (v.is_array() || v.is_object()) {
            for (const Json& e : v)
                if (!CoordinatesInRange(e)) return false;
        }
        return true;
    }

    std::string m_Stage;
    bool m_Ok = true;
};

std::string Item(const char* kind, size_t index, const std::string& name) {
    return Format("{0} {1} \"{2}\"", kind, static_cast<int>(index + 1), name);
}

// The box around the outline's control points (which hold the curves).
Rect Bounds(const std::vector<BezierPath>& loops) {
    // The box can be larger than the drawn curve: control heights 0, 1, 1, 0 give a box 1 high
    // although the curve rises only to 0.75. A size check based on it is therefore strict rather
    // than lax. With no loops the box is not usable, so the caller tests for that first.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const BezierPath& loop : loops)
        for (const BezierSegment& s : loop.segments())
            for (const Vector3& p : {s.p0, s.p1, s.p2, s.p3}) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The first point of `path` that `surface` leaves out, sampled every 0.1 world units.
std::optional<Vector3> Uncovered(const StageFormat::Surface& surface, const BezierPath& path) {
    const float step = 0.1f;
    const float length = path.length();
    // The loop stops short of the full length, so the end point needs its own test below: a path
    // of 0.25 units is sampled at 0, 0.1 and 0.2 and then at 0.25.
    for (float d = 0; d < length; d += step) {
        Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        if (!surface.Contains(p)) return p;
    }
    Vector3 end = path.GetPointAtDistance(length, EndOfPathInstruction::Stop);
    if (!surface.Contains(end)) return end;
    return std::nullopt;
}

// Takes a text such as #RRGGBB or a list of three or four numbers, where a missing fourth leaves
// the colour opaque. Anything else, including the null passed for an absent key, ends at the last
// fault. A colour comes back in each case, so the caller can read the rest of the pattern.
Color ParseColor(Reader& r, const Json& v, const std::string& where) {
    Color c = Color::white();
    if (v.is_string()) {
        if (!Color::TryParseHtml(v.get<std::string>().c_str(), c))
            r.Fail(where, "color \"" + v.get<std::string>() + "\" is not #RRGGBB or #RRGGBBAA");
        return c;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                r.Fail(where, "color has a channel that is not a number");
                return c;
            }
            ch[i] = v[i].get<float>();
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    r.Fail(where, "color is missing or not a colour");
    return c;
}

}  // namespace

bool StageFormat::Surface::Contains(Vector2 p) const {
    // The border counts as inside: a surface centred on 0 and 4 units wide holds x from -2 to 2.
    // Depth plays no part.
    return std::fabs(p.x - center.x) <= size.x * 0.5f && std::fabs(p.y - center.y) <= size.y * 0.5f;
}

std::vector<std::vector<Vector2>> StageFormat::Flatten(const std::vector<BezierPath>& loops, int pointsPerSegment) {
    std::vector<std::vector<Vector2>> out;
    for (const BezierPath& loop : loops) {
        std::vector<Vector2> pts;
        for (const BezierSegment& s : loop.segments())
            for (int i = 0; i < pointsPerSegment; ++i) {
                // The parameter stops before 1 because the end of a curve is the start of the
                // next. Four curves at 24 points give 96 points with no repeats at the joints, and
                // users of the result must join the last point back to the first.
                Vector3 p = s.Evaluate(static_cast<float>(i) / static_cast<float>(pointsPerSegment));
                pts.push_back({p.x, p.y});
            }
        out.push_back(std::move(pts));
    }
    return out;
}

// Counts the edges crossed by a ray running right from `p`; an odd count means inside. A point in
// a hole crosses one edge of the hole and one of the outer loop, so it ends up outside, in line
// with how the cover is filled.
bool StageFormat::Inside(const std::vector<std::vector<Vector2>>& loops, Vector2 p) {
    bool hit = false;
    for (const auto& loop : loops) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = loop[i], b = loop[(i + 1) % n];
            // Treating the two ends unequally counts a corner at the height of `p` once for an
            // edge passing through it, and skips level edges, for which the division below would
            // be by zero.
            if ((a.y > p.y) != (b.y > p.y)) {
                float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x > p.x) hit = !hit;
            }
        }
    }
    return hit;
}

std::optional<StageFormat> StageFormat::Parse(const std::string& text, const std::string& stage) {
    std::string error;
    auto json = JsonUtil::Parse(text, &error);
    if (!json) {
        Debug::LogError("StageFormat: " + stage + " is not valid JSON: " + error);
        return std::nullopt;
    }
    return Parse(*json, stage);
}

// Reads the stage-wide values first, then the lines, then the segments, as the later parts use the
// earlier ones. Only the last lines decide between a result and nothing.
std::optional<StageFormat> StageFormat::Parse(const Json& json, const std::string& stage) {
    Reader r(stage);
    if (!json.is_object()) {
        r.Fail("", "is not a JSON object");
        return std::nullopt;
    }
    StageFormat out;
    out.stage = stage;
    out.name = r.String(json, "name", "");
    // Has to be read before the lines, because a line without a surface of its own takes this one.
    if (json.contains("lineSurface")) out.lineSurface = r.Surface(json["lineSurface"], "lineSurface");
    out.coverPixelsPerUnit = r.Float(json, "coverPixelsPerUnit", out.coverPixelsPerUnit, "");
    // Kept for the segments below, so that a bad density is reported once and not again through an
    // outline size worked out from it.
    const bool coverDensityOk = out.coverPixelsPerUnit > 0 && out.coverPixelsPerUnit <= MaxPixelsPerUnit;
    if (!coverDensityOk) r.Fail("", Format("coverPixelsPerUnit must be above 0 and at most {0}", MaxPixelsPerUnit));

    // An absent list is no fault by itself, and its loop is simply skipped; a value of another
    // type is one. The pointer refers into `json`, which outlives its use here.
    auto list = [&](const char* key) -> const Json* {
        if (!json.contains(key)) return nullptr;
        if (!json[key].is_array()) {
            r.Fail("", std::string(key) + " is not a list");
            return nullptr;
        }
        return &json[key];
    };

    if (const Json* lines = list("lines")) {
        for (size_t i = 0; i < lines->size(); ++i) {
            const Json& j = (*lines)[i];
            Line line;
            // The name is read before `where` is built because it is part of it. A name of the
            // wrong type is thus reported under the line's number with an empty name.
            line.name = j.is_object() ? r.String(j, "name", Item("line", i, "")) : "";
            const std::string where = Item("line", i, line.name);
            if (!j.is_object()) {
                r.Fail(where, "is not an object");
                continue;
            }
            auto path = r.Path(j, "path", where);
            auto sub = r.Path(j, "subPath", where);
            // The struct's own initial values serve as fallbacks, so the defaults of optional keys
            // are kept in one place, the declaration of Line.
            line.deltaEndDistance = r.Float(j, "deltaEndDistance", line.deltaEndDistance, where);
            line.followSpeed = r.Float(j, "followSpeed", line.followSpeed, where);
            line.dotsDetail = r.Float(j, "dotsDetail", line.dotsDetail, where);
            line.distanceDelta = r.Vec(j, "distanceDelta", line.distanceDelta, where);
            line.rotateAngle = r.Float(j, "rotateAngle", line.rotateAngle, where);
            line.signalX = r.Float(j, "signalX", line.signalX, where);
            line.signalO = r.Float(j, "signalO", line.signalO, where);
            line.camPos = r.Vec(j, "camPos", line.camPos, where);
            line.camSize = r.Float(j, "camSize", line.camSize, where);
            line.surface = j.contains("surface") ? r.Surface(j["surface"], where) : out.lineSurface;
            if (!(line.deltaEndDistance > 0)) r.Fail(where, "deltaEndDistance must be above 0");
            // A follower that moves further in one physics step than the end tolerance could jump
            // across the end zone. If a step took 0.02 seconds, a speed of 5 would cover 0.1 units
            // and a tolerance of 0.05 would be refused.
            if (!(line.followSpeed > 0))
                r.Fail(where, "followSpeed must be above 0");
            else if (line.followSpeed * PhysicsStep > line.deltaEndDistance)
                r.Fail(where, Format("followSpeed {0} passes the end tolerance {1} within one physics step",
                                     line.followSpeed, line.deltaEndDistance));
            // Tested apart from the checks above, so a speed of 0 is reported under both rules.
            if (!(line.followSpeed >= MinFollowSpeed))
                r.Fail(where, Format("followSpeed must be at least {0}", MinFollowSpeed));
            // The number of dots is the path's length divided by their spacing: 12 units at 0.1
            // make about 120. The zero test must come first to keep the division valid, and the
            // path must not have been moved away yet.
            if (!(line.dotsDetail > 0))
                r.Fail(where, "dotsDetail must be above 0");
            else if (path && path->length() / line.dotsDetail > MaxDotsPerLine)
                r.Fail(where, Format("dotsDetail {0} puts more than {1} dots along the path", line.dotsDetail,
                                     MaxDotsPerLine));
            if (!(line.camSize > 0)) r.Fail(where, "camSize must be above 0");
            // Ink can only land on the surface, so a path that leaves it could not be drawn in
            // full. The check uses the surface chosen above, whether the line's own or the shared
            // one, and the move comes last because the check still needs the path.
            if (path) {
                if (auto p = Uncovered(line.surface, *path))
                    r.Fail(where, Format("path leaves its paint surface at ({0}, {1})", p->x, p->y));
                line.path = std::move(*path);
            }
            if (sub) {
                if (auto p = Uncovered(line.surface, *sub))
                    r.Fail(where, Format("subPath leaves its paint surface at ({0}, {1})", p->x, p->y));
                line.subPath = std::move(*sub);
            }
            // A line with faults is added as well; the fault mark discards the whole stage at the
            // end.
            out.lines.push_back(std::move(line));
        }
    }

    if (const Json* segments = list("segments")) {
        for (size_t i = 0; i < segments->size(); ++i) {
            const Json& j = (*segments)[i];
            Segment seg;
            seg.name = j.is_object() ? r.String(j, "name", "") : "";
            const std::string where = Item("segment", i, seg.name);
            if (!j.is_object()) {
                r.Fail(where, "is not an object");
                continue;
            }
            if (!j.contains("outline") || !j["outline"].is_array() || j["outline"].empty()) {
                r.Fail(where, "outline is missing or empty");
            } else {
                // The order of the loops matters, as StageBuilder draws the edge line along the
                // first one. A loop that cannot be read is skipped so that the others are still
                // checked.
                for (const Json& loop : j["outline"]) {
                    auto p = r.PathValue(loop, "outline", where);
                    if (!p) continue;
                    // Filling and the inside test join the last point to the first with a straight
                    // edge, which fits the drawn shape only if the loop is closed.
                    if (!p->isClosed()) r.Fail(where, "outline is not closed");
                    seg.outline.push_back(std::move(*p));
                }
            }
            if (!j.contains("patterns") || !j["patterns"].is_array()) {
                r.Fail(where, "patterns are missing");
            } else {
                for (const Json& pj : j["patterns"]) {
                    PatternEntry e;
                    if (!pj.is_object()) {
                        r.Fail(where, "a pattern is not an object");
                        continue;
                    }
                    // An absent colour is passed on as a null value, which ParseColor reports in
                    // the same way as one of the wrong type.
                    e.color = ParseColor(r, pj.contains("color") ? pj["color"] : Json(), where);
                    e.texture = r.String(pj, "texture", where);
                    e.requireAd2Unlock = r.Bool(pj, "requireAd2Unlock", false, where);
                    e.showFreeIcon = r.Bool(pj, "showFreeIcon", false, where);
                    e.showHandTut = r.Bool(pj, "showHandTut", false, where);
                    seg.patterns.push_back(std::move(e));
                }
                // Counts the entries in the file and not those read, so a malformed pattern is
                // reported for what it is and does not also appear as a wrong number of patterns.
                if (static_cast<int>(j["patterns"].size()) != PaletteSize)
                    r.Fail(where, Format("has {0} patterns, the palette has {1} slots",
                                         static_cast<int>(j["patterns"].size()), PaletteSize));
            }
            seg.pencilAppearPos = r.Vec(j, "pencilAppearPos", seg.pencilAppearPos, where);
            seg.pencilEulerAngle = r.Float(j, "pencilEulerAngle", seg.pencilEulerAngle, where);
            seg.praiseLocalPos = r.Vec(j, "praiseLocalPos", seg.praiseLocalPos, where);
            seg.ratioToFill = r.Float(j, "ratioToFill", seg.ratioToFill, where);
            seg.canShowAd = r.Bool(j, "canShowAd", seg.canShowAd, where);
            seg.camPos = r.Vec(j, "camPos", seg.camPos, where);
            seg.camSize = r.Float(j, "camSize", seg.camSize, where);
            if (!(seg.ratioToFill >= 0 && seg.ratioToFill <= 1))
                r.Fail(where, Format("ratioToFill {0} is outside 0..1", seg.ratioToFill));
            if (!(seg.camSize > 0)) r.Fail(where, "camSize must be above 0");
            // Skipped without a usable density or outline, since the box would then mean nothing.
            // The longer side decides: 12 x 3 units at 100 pixels per unit count as 1200 pixels.
            if (coverDensityOk && !seg.outline.empty()) {
                const Rect box = Bounds(seg.outline);
                if (std::max(box.width, box.height) * out.coverPixelsPerUnit > MaxSurfacePixels)
                    r.Fail(where,
                           Format("outline of {0} x {1} units at {2} cover pixels per unit is wider than {3} pixels",
                                  box.width, box.height, out.coverPixelsPerUnit, MaxSurfacePixels));
            }
            // The start position must lie on paintable area, so a point inside a hole is refused
            // as well. A missing key is tested with its default position and can fail here too.
            if (!seg.outline.empty() && !Inside(Flatten(seg.outline), {seg.pencilAppearPos.x, seg.pencilAppearPos.y}))
                r.Fail(where, "pencilAppearPos lies outside the outline");
            out.segments.push_back(std::move(seg));
        }
    }

    // Asked only when nothing else went wrong; otherwise a "lines" value of the wrong type would
    // bring this second, misleading message along.
    if (out.lines.empty() && out.segments.empty() && r.ok())
        r.Fail("", "has neither lines nor segments, so it could never be completed");
    if (!r.ok()) return std::nullopt;
    return out;
}
