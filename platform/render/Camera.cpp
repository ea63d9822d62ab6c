/*
 * Converts between world units, screen pixels and normalised viewport positions, and lists the
 * enabled cameras in draw order. The conversions start from the clamped pixel rectangle, which is
 * worked out from the current screen size on each call, so nothing here goes stale after a resize.
 * Point conversions and the affine map share one view record, which keeps the two directions
 * inverse to each other and the map in step with them.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderKit.h"

namespace Engine {

void Camera::Awake() { RenderKit::Install(); }

Camera* Camera::main() {
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    // The sort must be stable: cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Edges are clamped, not the size, so a viewport hanging off the screen is cut: x 0.75 with
    // width 0.5 on 800 pixels runs from 600 to 800, 200 wide.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// World units per screen pixel and the camera's turn, shared by both directions.
struct View {
    Vector3 pos;
    float cosA, sinA;
    float unitsPerPixel;
    Rect px;
};
View ViewOf(const Camera& c) {
    View v;
    v.pos = c.transform()->position();
    float a = c.transform()->eulerAngles().z * Mathf::Deg2Rad;
    v.cosA = std::cos(a);
    v.sinA = std::sin(a);
    v.px = c.pixelRect();
    // Size 5 over 600 pixels gives 10 / 600, or 60 pixels per unit. A viewport of no height falls
    // back to 1, avoiding a division by zero.
    v.unitsPerPixel = v.px.height > 0 ? 2.0f * c.orthographicSize / v.px.height : 1.0f;
    return v;
}
}  // namespace

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    View v = ViewOf(*this);
    float dx = w.x - v.pos.x, dy = w.y - v.pos.y;
    // Into the camera's frame (undo its turn).
    float lx = dx * v.cosA + dy * v.sinA;
    float ly = -dx * v.sinA + dy * v.cosA;
    return {v.px.x + v.px.width * 0.5f + lx / v.unitsPerPixel, v.px.y + v.px.height * 0.5f + ly / v.unitsPerPixel,
            w.z - v.pos.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    View v = ViewOf(*this);
    float lx = (s.x - v.px.x - v.px.width * 0.5f) * v.unitsPerPixel;
    float ly = (s.y - v.px.y - v.px.height * 0.5f) * v.unitsPerPixel;
    // Turns the offset by the camera's angle, the reverse of the turn in WorldToScreenPoint.
    float dx = lx * v.cosA - ly * v.sinA;
    float dy = lx * v.sinA + ly * v.cosA;
    // A z of 0 answers a point at the camera's own z.
    return {v.pos.x + dx, v.pos.y + dy, v.pos.z + s.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect px = pixelRect();
    // An axis of no size answers 0 instead of dividing by zero.
    return {px.width > 0 ? (s.x - px.x) / px.width : 0, px.height > 0 ? (s.y - px.y) / px.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect px = pixelRect();
    return {px.x + vp.x * px.width, px.y + vp.y * px.height, vp.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const { return ScreenToWorldPoint(ViewportToScreenPoint(vp)); }

Affine2D Camera::WorldToScreen() const {
    // Taken from the view itself, not from screen points of the world's origin: for a camera far
    // from the origin those are large numbers whose differences lose the scale to rounding, which
    // shifted what it shows by pixels.
    const View v = ViewOf(*this);
    const double s = 1.0 / v.unitsPerPixel, cosA = v.cosA, sinA = v.sinA;
    const double px = v.pos.x, py = v.pos.y;
    // Where the world's origin lands on screen. With the camera at x 1000, unturned, 60 pixels per
    // unit and 800 wide, it is 400 - 60000 = -59600.
    const double ox = v.px.x + v.px.width * 0.5 + (-px * cosA - py * sinA) * s;
    const double oy = v.px.y + v.px.height * 0.5 + (px * sinA - py * cosA) * s;
    // The last two pairs are the screen steps for one world unit along x and y; at a 90 degree
    // turn, x maps to (0, -s).
    return {{static_cast<float>(ox), static_cast<float>(oy)},
            {static_cast<float>(cosA * s), static_cast<float>(-sinA * s)},
            {static_cast<float>(sinA * s), static_cast<float>(cosA * s)}};
}

}  // namespace Engine
