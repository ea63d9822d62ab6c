/*
 * Moves, turns and tints the pencil for the drawing steps, and swaps its skin when the shop
 * closes. Motion goes through the rigid body, while scale, shadow and animation go to the current
 * skin and are passed over when there is none. The timed moves are advanced by repeated calls and
 * keep their start and timer in members between them. The picked palette entry is kept here too,
 * so that a newly created skin can take it over.
 */
#include "gameplay/lines/PencilControl.h"

#include <any>

#include "framework/core/MMEventManager.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/PencilColor.h"
#include "platform/format.h"
#include "services/ItemType.h"
#include "services/User.h"

using namespace Engine;

// Finds or adds the body here because the movement methods use `_rigi` without checking it.
void PencilControl::Awake() {
    _instance = this;
    if (!_rigi) _rigi = GetComponent<Rigidbody2D>();
    if (!_rigi) _rigi = gameObject()->AddComponent<Rigidbody2D>();
}

void PencilControl::Start() {
    MMEventManager::AddListener<GameEvent>(this);
    MMEventManager::AddListener<SegmentFillTextureEvent>(this);
    _subscribed = true;
    _pattern = Pattern::DefaultPattern();
    RefreshPencil();
    // Hidden until a drawing step activates it. The listeners added above stay registered
    // meanwhile, as they are removed only in OnDestroy.
    gameObject()->SetActive(false);
}

void PencilControl::OnDestroy() {
    if (_subscribed) {
        MMEventManager::RemoveListener<GameEvent>(this);
        MMEventManager::RemoveListener<SegmentFillTextureEvent>(this);
        _subscribed = false;
    }
    // A later pencil may have taken over the instance in its Awake, and that one must stay.
    if (_instance.get() == this) _instance.reset();
}

// The first call stores the start, and later calls interpolate from it rather than from the moving
// body. With a fixed step of 0.25 and a `time` of 1, the calls aim at 25, 50, 75 and 100 percent
// of the way. `time` must be above zero because it divides, and the caller should repeat the call
// until it returns true, since only arrival forgets the start.
bool PencilControl::MoveToPos(Vector2 pos, float time) {
    Rigidbody2D* body = _rigi.get();
    if (!_cachePos) {
        _cachePos = Vector3(body->position());
        _timer = 0.0f;
    }
    _timer = std::min(_timer + Time::fixedDeltaTime(), time);
    const float t = Mathf::Clamp01(_timer / time);
    Vector2 from = *_cachePos;
    body->MovePosition(from + (pos - from) * t);
    // Exact comparison works because std::min returns `time` itself once the sum passes it.
    if (_timer == time) {
        _cachePos.reset();
        return true;
    }
    return false;
}

bool PencilControl::ScaleToTarget(float target, float time) {
    // With no skin the timer still runs, so a caller waiting for true is not held up.
    Transform* skin = _currentPencil ? _currentPencil->transform() : nullptr;
    if (!_cacheScale) {
        _cacheScale = skin ? skin->localScale().x : 1.0f;
        _timerScale = 0.0f;
    }
    _timerScale = std::min(_timerScale + Time::fixedDeltaTime(), time);
    const float s = *_cacheScale + (target - *_cacheScale) * Mathf::Clamp01(_timerScale / time);
    if (skin) skin->SetLocalScale({s, s, s});
    if (_timerScale == time) {
        _cacheScale.reset();
        return true;
    }
    return false;
}

void PencilControl::MoveToPos(Vector2 pos) { _rigi->MovePosition(pos); }

void PencilControl::MoveAlongDirection(Vector2 dir) {
    Rigidbody2D* body = _rigi.get();
    const float v = body->velocity().magnitude();
    const float d = dir.magnitude();
    // Limits the speed change, not the turn. At a current speed of 2 and a threshold of 5, a `dir`
    // of length 10 gives 7; at a current speed of 20 it gives 15.
    const float speed = Mathf::Clamp(d, v - _thresholdChangeVel, v + _thresholdChangeVel);
    // A near-zero `dir` has no usable direction to divide out, so the body stops at once, whatever
    // the threshold.
    if (d > 0.00001f)
        body->SetVelocity(dir / d * speed);
    else
        body->SetVelocity(Vector2::zero());
}

void PencilControl::SetRotate(float angle) { _rigi->SetRotation(angle); }

void PencilControl::SetRotateShadow(float angle) {
    if (PencilColor* skin = _currentPencil.get()) skin->SetShadow(angle);
}

void PencilControl::PlayAnim(float dir) {
    if (PencilColor* skin = _currentPencil.get()) skin->PlayAnim(dir);
}

void PencilControl::ChangePattern(const Pattern& pattern) {
    _pattern = pattern;
    if (PencilColor* skin = _currentPencil.get()) skin->ChangePattern(pattern);
}

void PencilControl::RefreshPencil() {
    std::string id = User::GetEquipItem(ItemType::Pencil);
    // The id becomes part of a resource path below, so its form is checked first.
    if (!IsPlainItemId(id)) {
        // The stored id stays as written; only its look-up falls back.
        Debug::LogWarning("PencilControl: the equipped pencil \"" + id + "\" is not a valid item id; showing " +
                          Const::DefaultPencil);
        id = Const::DefaultPencil;
    }
    if (PencilColor* skin = _currentPencil.get(); skin && skin->id == id) return;
    std::shared_ptr<Prefab> prefab;
    if (auto it = pencilPrefabs.find(id); it != pencilPrefabs.end()) {
        prefab = it->second;
    } else {
        prefab = Resources::Load<Prefab>("PencilColorPrefab/" + id);
        // Returning before the old skin is destroyed leaves the pencil with its present look when
        // loading fails.
        if (!prefab) {
            Debug::LogError("PencilControl: no pencil skin at PencilColorPrefab/" + id);
            return;
        }
        pencilPrefabs[id] = prefab;
    }
    if (PencilColor* old = _currentPencil.get()) Object::Destroy(old->gameObject());
    _currentPencil = Instantiate<PencilColor>(*prefab, transform());
    if (PencilColor* skin = _currentPencil.get()) skin->ChangePattern(_pattern);
}

void PencilControl::OnMMEvent(GameEvent e) {
    if (e.name == GameEvent::CloseShop) RefreshPencil();
}

void PencilControl::OnMMEvent(SegmentFillTextureEvent e) {
    if (e.name != SegmentFillTextureEvent::PickPattern) return;
    // The pointer form of any_cast gives null for a sender of another type instead of throwing.
    const int* index = std::any_cast<int>(&e.sender);
    SegmentFillTexture* segment = e.segment.get();
    if (!index || !segment) {
        Debug::LogError("PencilControl: PickPattern without a segment or a slot index");
        return;
    }
    const auto& patterns = segment->Patterns();
    if (*index < 0 || *index >= static_cast<int>(patterns.size())) {
        Debug::LogError(Format("PencilControl: PickPattern slot {0} outside the segment's {1} patterns", *index,
                               static_cast<int>(patterns.size())));
        return;
    }
    ChangePattern(patterns[static_cast<size_t>(*index)]);
}
