/*
 * Reads a stage's JSON into a StageFormat, or refuses the whole stage if any rule is broken. Parse
 * passes one Reader through the helpers; a fault is logged and remembered there while reading
 * carries on with a fallback, so a single pass can report many faults. The stage-wide surface and
 * cover density are read first, because the line and segment checks depend on them, and the total
 * cost is summed only once every item has passed. Flatten and Inside supply the geometry for these
 * checks, and Flatten also serves the builder and the cover rasteriser.
 */
#include "gameplay/stages/StageFormat.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <variant>

#include "platform/format.h"

using namespace Engine;

namespace {

// Collects the faults of one stage; each is logged with the stage and the item it concerns.
class Reader {
public:
    explicit Reader(std::string stage) : m_Stage(std::move(stage)) {}
    // Only records the fault; the caller goes on and must supply a usable value itself. Nothing
    // sets `m_Ok` back to true, so one call is enough to make Parse refuse the stage.
    void Fail(const std::string& where, const std::string& what) {
        Debug::LogError("StageFormat: " + m_Stage + (where.empty() ? "" : " " + where) + ": " + what);
        m_Ok = false;
    }
    bool ok() const { return m_Ok; }

    float Float(const Json& obj, const char* key, float fallback, const std::string& where) {
        // A missing key is no fault and silently gives the fallback. A key that is present with
        // the wrong type, null included, is a fault.
        if (!obj.contains(key)) return fallback;
        const Json& v = obj[key];
        if (!v.is_number()) {
            Fail(where, std::string(key) + " is not a number");
            return fallback;
        }
        const double d = v.get<double>();
        // Tested in double precision before narrowing, because a number such as 1e300 doesn't fit
        // a float.
        if (!InRange(d)) {
            Fail(where, Format("{0} is outside -{1}..{1}", key, StageFormat::MaxMagnitude));
            return fallback;
        }
        return static_cast<float>(d);
    }
    bool Bool(const Json& obj, const char* key, bool fallback, const std::string& where) {
        if (!obj.contains(key)) return fallback;
        if (!obj[key].is_boolean()) {
            Fail(where, std::string(key) + " is not true or false");
            return fallback;
        }
        return obj[key].get<bool>();
    }
    std::string String(const Json& obj, const char* key, const std::string& where) {
        // Takes no fallback, unlike the other readers: a missing or mistyped text gives an empty
        // string.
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
        // A point with two coordinates keeps the fallback's z: [3, 4] with a fallback z of -10
        // gives (3, 4, -10). Faults return the whole fallback, never a half-read point.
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
    std::optional<BezierPath> Path(const Json& obj, const char* key, const std::string& where) {
        // Paths have no default, so here a missing key is a fault.
        if (!obj.contains(key)) {
            Fail(where, std::string(key) + " is missing");
            return std::nullopt;
        }
        return PathValue(obj[key], key, where);
    }
    std::optional<BezierPath> PathValue(const Json& v, const std::string& what, const std::string& where) {
        // Must come before FromJson, which reads the coordinates in single precision.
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
        // Written as "not above 0" so that a length that is not a number is refused too; the
        // comparison with the upper bound below is negated for the same reason.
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
        // Also reports a missing or unreadable size, since that leaves both sides at 0. Reading
        // goes on so that the density is checked as well.
        if (!(s.size.x > 0 && s.size.y > 0)) Fail(where, "surface has no size");
        // The pixel bound is tested only when the density is valid, so a bad density isn't
        // reported a second time as a bad size. The longer side decides: 30 x 5 units at 100
        // pixels per unit count as 3000 pixels.
        if (Density(s.pixelsPerUnit, where, "surface pixelsPerUnit") &&
            std::max(s.size.x, s.size.y) * s.pixelsPerUnit > StageFormat::MaxSurfacePixels)
            Fail(where, Format("surface of {0} x {1} units at {2} pixels per unit is wider than {3} pixels", s.size.x,
                               s.size.y, s.pixelsPerUnit, StageFormat::MaxSurfacePixels));
        return s;
    }

    // A resolution the builder can make a texture of: neither denser than the bound nor so thin
    // that a picture a few pixels wide would span the world.
    bool Density(float pixelsPerUnit, const std::string& where, const char* what) {
        if (pixelsPerUnit >= StageFormat::MinPixelsPerUnit && pixelsPerUnit <= StageFormat::MaxPixelsPerUnit)
            return true;
        Fail(where, Format("{0} must be at least {1} and at most {2}", what, StageFormat::MinPixelsPerUnit,
                           StageFormat::MaxPixelsPerUnit));
        return false;
    }

private:
    static bool InRange(double d) { return std::isfinite(d) && std::fabs(d) <= StageFormat::MaxMagnitude; }
    // Every number inside a path's JSON (before it is read in single precision).
    static bool CoordinatesInRange(const Json& v) {
        if (v.is_number()) return InRange(v.get<double>());
        // Descends through nested lists and objects and stops at the first number out of range.
        // Texts, booleans and null pass here; whether they belong in a path is left to FromJson.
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
    // Starts inverted so that the first point sets all four sides. Without any point the box would
    // be infinite, so callers skip segments that have no outline. A Bezier curve stays within the
    // hull of its control points, so the box may be larger than the curve but not smaller.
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
    // The loop stops short of the end, which is therefore tested separately below: a path of 0.25
    // units is sampled at 0, 0.1 and 0.2, then at 0.25. Only these samples are tested, not the
    // curve between them.
    for (float d = 0; d < length; d += step) {
        Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        if (!surface.Contains(p)) return p;
    }
    Vector3 end = path.GetPointAtDistance(length, EndOfPathInstruction::Stop);
    if (!surface.Contains(end)) return end;
    return std::nullopt;
}

Color ParseColor(Reader& r, const Json& v, const std::string& where) {
    Color c = Color::white();
    if (v.is_string()) {
        if (!Color::TryParseHtml(v.get<std::string>().c_str(), c))
            r.Fail(where, "color \"" + v.get<std::string>() + "\" is not #RRGGBB or #RRGGBBAA");
        return c;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so a list of three channels gives an opaque colour.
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
    // Also reached when a pattern has no color member, because ReadPatterns then passes a null
    // value.
    r.Fail(where, "color is missing or not a colour");
    return c;
}

// What a number of a record must satisfy beyond lying within the magnitude bound.
enum class Check { Any, Positive, Fraction };

// One member of a record: its key, where it goes and its check.
template <class R>
struct Field {
    using Target = std::variant<float R::*, bool R::*, std::string R::*, Vector3 R::*>;
    const char* key;
    // The type of this member pointer alone decides which reader ReadFields uses, so a new field
    // needs only an entry in the caller's list.
    Target member;
    // Looked at for float members only; on other types it has no effect.
    Check check = Check::Any;
};

// Reads every field of `fields` that `j` has into `record`; a missing one keeps its value.
template <class R>
void ReadFields(Reader& r, const Json& j, R& record, std::initializer_list<Field<R>> fields, const std::string& where) {
    for (const Field<R>& f : fields)
        std::visit(
            [&](auto member) {
                // The current value serves as the fallback and is then overwritten with the
                // result, which is how the defaults in the record's declaration survive a missing
                // key.
                auto& value = record.*member;
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<T, float>) {
                    // The check that follows sees the final value, even one kept from the
                    // defaults. The default of a Positive field must therefore be above 0 itself,
                    // or leaving the key out becomes a fault.
                    value = r.Float(j, f.key, value, where);
                    if (f.check == Check::Positive && !(value > 0))
                        r.Fail(where, std::string(f.key) + " must be above 0");
                    else if (f.check == Check::Fraction && !(value >= 0 && value <= 1))
                        r.Fail(where, Format("{0} {1} is outside 0..1", f.key, value));
                } else if constexpr (std::is_same_v<T, bool>) {
                    value = r.Bool(j, f.key, value, where);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // Passes no fallback, so a text member becomes empty when its key is missing,
                    // whatever it held before.
                    value = r.String(j, f.key, where);
                } else {
                    value = r.Vec(j, f.key, value, where);
                }
            },
            f.member);
}

using L = StageFormat::Line;
using S = StageFormat::Segment;
using P = StageFormat::PatternEntry;

// The list under `key`, or nothing (a fault when it is there but no list, or longer than `most`).
const Json* List(Reader& r, const Json& json, const char* key, size_t most) {
    // A missing list is not a fault here, since a stage may have only lines or only segments;
    // Parse refuses a stage that has neither.
    if (!json.contains(key)) return nullptr;
    const Json& list = json[key];
    if (!list.is_array()) {
        r.Fail("", std::string(key) + " is not a list");
        return nullptr;
    }
    // Tested before any item is read, so an overlong list costs one message and no parsing.
    if (list.size() > most) {
        r.Fail("", Format("has {0} {1}, more than the {2} a stage may have", static_cast<int64_t>(list.size()), key,
                          static_cast<int64_t>(most)));
        return nullptr;
    }
    return &list;
}

// The pixels of a paint surface as the stage builder makes it.
double SurfacePixels(const StageFormat::Surface& s) {
    // Rounds each side as BuildLine does and counts at least one pixel: 3.2 x 2 units at 50 pixels
    // per unit are 160 * 100 = 16000. Doubles keep the product from overflowing an integer.
    const double w = std::round(static_cast<double>(s.size.x) * s.pixelsPerUnit);
    const double h = std::round(static_cast<double>(s.size.y) * s.pixelsPerUnit);
    return std::max(1.0, w) * std::max(1.0, h);
}

// The line's path and overshoot, each within its paint surface, and the values that let the
// pencil finish it.
std::optional<StageFormat::Line> ReadLine(Reader& r, const Json& j, size_t i, const StageFormat& stage) {
    L line;
    // The name is read before anything else because `where` carries it into every later message. A
    // fault in the name itself is reported with an empty name.
    line.name = j.is_object() ? r.String(j, "name", Item("line", i, "")) : "";
    const std::string where = Item("line", i, line.name);
    if (!j.is_object()) {
        r.Fail(where, "is not an object");
        return std::nullopt;
    }
    auto path = r.Path(j, "path", where);
    auto sub = r.Path(j, "subPath", where);
    ReadFields<L>(r, j, line,
                  {
                      {"deltaEndDistance", &L::deltaEndDistance, Check::Positive},
                      {"followSpeed", &L::followSpeed, Check::Positive},
                      {"dotsDetail", &L::dotsDetail, Check::Positive},
                      {"distanceDelta", &L::distanceDelta},
                      {"rotateAngle", &L::rotateAngle},
                      {"signalX", &L::signalX},
                      {"signalO", &L::signalO},
                      {"camPos", &L::camPos},
                      {"camSize", &L::camSize, Check::Positive},
                  },
                  where);
    // A line's own surface replaces the stage's shared one as a whole; members it leaves out are
    // not taken from `lineSurface`.
    line.surface = j.contains("surface") ? r.Surface(j["surface"], where) : stage.lineSurface;
    // The pencil moves followSpeed * PhysicsStep per step, and a step longer than the tolerance
    // could jump over the end zone. With a step of 0.02, a speed of 10 moves 0.2 units and would
    // need a tolerance of at least 0.2.
    if (line.followSpeed > 0 && line.followSpeed * StageFormat::PhysicsStep > line.deltaEndDistance)
        r.Fail(where, Format("followSpeed {0} passes the end tolerance {1} within one physics step", line.followSpeed,
                             line.deltaEndDistance));
    if (!(line.followSpeed >= StageFormat::MinFollowSpeed))
        r.Fail(where, Format("followSpeed must be at least {0}", StageFormat::MinFollowSpeed));
    // The tests run left to right: a spacing of 0 must not reach the division, and `path` may be
    // absent after a fault. A path of 12 units with a spacing of 0.1 has 120 dots.
    if (line.dotsDetail > 0 && path && path->length() / line.dotsDetail > StageFormat::MaxDotsPerLine)
        r.Fail(where, Format("dotsDetail {0} puts more than {1} dots along the path", line.dotsDetail,
                             StageFormat::MaxDotsPerLine));
    if (path) {
        // Has to run before the move below, which gives the path away.
        if (auto p = Uncovered(line.surface, *path))
            r.Fail(where, Format("path leaves its paint surface at ({0}, {1})", p->x, p->y));
        line.path = std::move(*path);
    }
    if (sub) {
        if (auto p = Uncovered(line.surface, *sub))
            r.Fail(where, Format("subPath leaves its paint surface at ({0}, {1})", p->x, p->y));
        line.subPath = std::move(*sub);
    }
    // Returned even when faults were found, so that the remaining items are still read. The
    // Reader's flag keeps such a line from leaving Parse.
    return line;
}

// The outline loops of a segment: at least one, each closed.
void ReadOutline(Reader& r, const Json& j, StageFormat::Segment& seg, const std::string& where) {
    // The key is tested before it is indexed, because indexing a const JSON object needs the key
    // to exist.
    if (!j.contains("outline") || !j["outline"].is_array() || j["outline"].empty()) {
        r.Fail(where, "outline is missing or empty");
        return;
    }
    for (const Json& loop : j["outline"]) {
        auto p = r.PathValue(loop, "outline", where);
        // Skips only the bad loop, so faults in the others are reported in the same pass. The
        // outline may end up empty, which ReadSegment allows for.
        if (!p) continue;
        if (!p->isClosed()) r.Fail(where, "outline is not closed");
        seg.outline.push_back(std::move(*p));
    }
}

// One pattern for each slot of the palette.
void ReadPatterns(Reader& r, const Json& j, StageFormat::Segment& seg, const std::string& where) {
    if (!j.contains("patterns") || !j["patterns"].is_array()) {
        r.Fail(where, "patterns are missing");
        return;
    }
    const Json& patterns = j["patterns"];
    // Too many patterns are refused as well as too few, because each position in the list stands
    // for one palette slot.
    if (static_cast<int>(patterns.size()) != StageFormat::PaletteSize) {
        r.Fail(where, Format("has {0} patterns, the palette has {1} slots", static_cast<int64_t>(patterns.size()),
                             StageFormat::PaletteSize));
        return;
    }
    for (const Json& pj : patterns) {
        if (!pj.is_object()) {
            r.Fail(where, "a pattern is not an object");
            continue;
        }
        P e;
        // A missing colour is passed on as null, so that ParseColor reports it like any other
        // unusable value.
        e.color = ParseColor(r, pj.contains("color") ? pj["color"] : Json(), where);
        ReadFields<P>(r, pj, e,
                      {
                          {"texture", &P::texture},
                          {"requireAd2Unlock", &P::requireAd2Unlock},
                          {"showFreeIcon", &P::showFreeIcon},
                          {"showHandTut", &P::showHandTut},
                      },
                      where);
        seg.patterns.push_back(std::move(e));
    }
}

// The segment's outline, its palette and where the pencil enters, inside the outline.
std::optional<StageFormat::Segment> ReadSegment(Reader& r, const Json& j, size_t i, const StageFormat& stage,
                                                bool coverDensityOk) {
    S seg;
    seg.name = j.is_object() ? r.String(j, "name", "") : "";
    const std::string where = Item("segment", i, seg.name);
    if (!j.is_object()) {
        r.Fail(where, "is not an object");
        return std::nullopt;
    }
    ReadOutline(r, j, seg, where);
    ReadPatterns(r, j, seg, where);
    ReadFields<S>(r, j, seg,
                  {
                      {"pencilAppearPos", &S::pencilAppearPos},
                      {"pencilEulerAngle", &S::pencilEulerAngle},
                      {"praiseLocalPos", &S::praiseLocalPos},
                      {"ratioToFill", &S::ratioToFill, Check::Fraction},
                      {"canShowAd", &S::canShowAd},
                      {"camPos", &S::camPos},
                      {"camSize", &S::camSize, Check::Positive},
                  },
                  where);
    // Skipped when the cover density is invalid, since that was already reported once for the
    // stage and the pixel count would mean nothing.
    if (coverDensityOk && !seg.outline.empty()) {
        const Rect box = Bounds(seg.outline);
        if (std::max(box.width, box.height) * stage.coverPixelsPerUnit > StageFormat::MaxSurfacePixels)
            r.Fail(where, Format("outline of {0} x {1} units at {2} cover pixels per unit is wider than {3} pixels",
                                 box.width, box.height, stage.coverPixelsPerUnit, StageFormat::MaxSurfacePixels));
    }
    // The even-odd test covers all loops together, so a position inside a hole is refused just
    // like one outside the segment. Without an outline there is nothing to test against, and that
    // fault is already recorded.
    if (!seg.outline.empty() &&
        !StageFormat::Inside(StageFormat::Flatten(seg.outline), {seg.pencilAppearPos.x, seg.pencilAppearPos.y}))
        r.Fail(where, "pencilAppearPos lies outside the outline");
    return seg;
}

// What the whole stage costs to build and play: its paint surfaces and covers, the dots along
// its lines and the length the checks walk. Each item may be within its own bound while the
// stage is not.
void CheckCost(Reader& r, const StageFormat& stage) {
    // Sums are kept in double, so many large items can't overflow before they are compared with
    // the bounds.
    double pixels = 0, dots = 0, length = 0;
    for (const L& line : stage.lines) {
        pixels += SurfacePixels(line.surface);
        length += line.path.length() + line.subPath.length();
        if (line.dotsDetail > 0) dots += line.path.length() / line.dotsDetail;
    }
    for (const S& seg : stage.segments) {
        if (seg.outline.empty()) continue;
        const Rect box = Bounds(seg.outline);
        // Costs the cover as a surface the size of the outline's box. The centre is left at zero
        // because it plays no part in the count, and the border that RasterizeCover adds is not
        // included.
        pixels += SurfacePixels({{}, {box.width, box.height}, stage.coverPixelsPerUnit});
    }
    // A total exactly at the bound is accepted; only more is refused. The same holds for dots and
    // length below.
    if (pixels > StageFormat::MaxStagePixels)
        r.Fail("", Format("needs {0} pixels of paint surfaces and covers, more than the {1} a stage may have",
                          static_cast<int64_t>(pixels), static_cast<int64_t>(StageFormat::MaxStagePixels)));
    if (dots > StageFormat::MaxStageDots)
        r.Fail("", Format("puts {0} dots along its lines, more than the {1} a stage may have",
                          static_cast<int64_t>(dots), static_cast<int64_t>(StageFormat::MaxStageDots)));
    if (length > StageFormat::MaxStagePathLength)
        r.Fail("", Format("has {0} units of paths, more than the {1} a stage may have", static_cast<int64_t>(length),
                          static_cast<int64_t>(StageFormat::MaxStagePathLength)));
}

}  // namespace

bool StageFormat::Surface::Contains(Vector2 p) const {
    // Points on the border count as inside: a centre of (1, 0) and a size of (4, 2) accept x from
    // -1 to 3 and y from -1 to 1.
    return std::fabs(p.x - center.x) <= size.x * 0.5f && std::fabs(p.y - center.y) <= size.y * 0.5f;
}

std::vector<std::vector<Vector2>> StageFormat::Flatten(const std::vector<BezierPath>& loops, int pointsPerSegment) {
    std::vector<std::vector<Vector2>> out;
    for (const BezierPath& loop : loops) {
        std::vector<Vector2> pts;
        for (const BezierSegment& s : loop.segments())
            for (int i = 0; i < pointsPerSegment; ++i) {
                // Samples from 0 up to but not including 1, because the next curve begins at this
                // one's end and, in a closed loop, the last curve ends at the first point. Four
                // curves at 12 points give 48 points with no duplicate at the joints. Users of the
                // result must join the last point to the first themselves.
                Vector3 p = s.Evaluate(static_cast<float>(i) / static_cast<float>(pointsPerSegment));
                pts.push_back({p.x, p.y});
            }
        out.push_back(std::move(pts));
    }
    return out;
}

bool StageFormat::Inside(const std::vector<std::vector<Vector2>>& loops, Vector2 p) {
    // Flips at every edge crossed by a ray going right from `p`, so an odd number means inside.
    // With a square from -2 to 2 and a hole from -1 to 1, (0, 0) crosses at x = 1 and x = 2 and is
    // outside, while (1.5, 0) crosses only at 2 and is inside.
    bool hit = false;
    for (const auto& loop : loops) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = loop[i], b = loop[(i + 1) % n];
            // Strict on one side only, so a ray through a shared corner counts it once where the
            // outline passes through, and a horizontal edge is left out before its zero height
            // could divide.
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
        // Logged directly, because the Reader is created only in the other overload, once there is
        // JSON to read.
        Debug::LogError("StageFormat: " + stage + " is not valid JSON: " + error);
        return std::nullopt;
    }
    return Parse(*json, stage);
}

std::optional<StageFormat> StageFormat::Parse(const Json& json, const std::string& stage) {
    Reader r(stage);
    if (!json.is_object()) {
        r.Fail("", "is not a JSON object");
        return std::nullopt;
    }
    StageFormat out;
    out.stage = stage;
    out.name = r.String(json, "name", "");
    // Must be read before the lines: ReadLine receives `out` and falls back to this surface for
    // lines without their own.
    if (json.contains("lineSurface")) out.lineSurface = r.Surface(json["lineSurface"], "lineSurface");
    out.coverPixelsPerUnit = r.Float(json, "coverPixelsPerUnit", out.coverPixelsPerUnit, "");
    // The result is kept and passed to ReadSegment, so that one bad density gives one message and
    // not another for each segment.
    const bool coverDensityOk = r.Density(out.coverPixelsPerUnit, "", "coverPixelsPerUnit");
    // Items are numbered by their place in the file, not in `out.lines`, so a skipped item doesn't
    // shift the numbers in later messages.
    if (const Json* lines = List(r, json, "lines", MaxLines))
        for (size_t i = 0; i < lines->size(); ++i)
            if (auto line = ReadLine(r, (*lines)[i], i, out)) out.lines.push_back(std::move(*line));
    if (const Json* segments = List(r, json, "segments", MaxSegments))
        for (size_t i = 0; i < segments->size(); ++i)
            if (auto seg = ReadSegment(r, (*segments)[i], i, out, coverDensityOk))
                out.segments.push_back(std::move(*seg));
    // Asked only when no fault is recorded, because the lists may be empty just because they were
    // refused above.
    if (out.lines.empty() && out.segments.empty() && r.ok())
        r.Fail("", "has neither lines nor segments, so it could never be completed");
    // Runs only on a stage without faults, when every density, size and spacing it multiplies or
    // divides by has passed its own check.
    if (r.ok()) CheckCost(r, out);
    // One fault anywhere refuses the whole stage, so callers get either a complete format or
    // nothing.
    if (!r.ok()) return std::nullopt;
    return out;
}
