/*
 * Drives a skeleton from a data asset and shows it on a child object. Awake creates the child and,
 * if an asset is set, the skeleton and its state; Update then steps the state and poses the
 * skeleton, and LateUpdate pushes sprite, colour and pose to the child. Changes made to the
 * skeleton between the two calls therefore still show in the same frame. The two subclasses differ
 * in the child they create and in how ShowPose writes to it.
 */
#include "platform/skeleton/SkeletonComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool SkeletonComponent::Initialize(bool overwrite) {
    if (m_Skeleton && !overwrite) return true;
    // Remembered even when loading fails, so that TakeUpAsset does not try the same asset again.
    m_TriedAsset = skeletonDataAsset;
    auto data = skeletonDataAsset ? skeletonDataAsset->GetSkeletonData() : nullptr;
    if (!data) {
        m_Skeleton.reset();
        m_State.reset();
        return false;
    }
    m_Skeleton = std::make_unique<Skeleton>(data);
    m_State = std::make_unique<AnimationState>(data);
    if (!initialSkinName.empty()) m_Skeleton->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) m_State->SetAnimation(0, startingAnimation, startingLoop);
    // Poses the skeleton at time 0 of the starting animation, so the first Refresh does not show
    // the setup pose instead.
    m_State->Apply(*m_Skeleton);
    return true;
}

Skeleton* SkeletonComponent::skeleton() {
    TakeUpAsset();
    return m_Skeleton.get();
}

AnimationState* SkeletonComponent::animationState() {
    TakeUpAsset();
    return m_State.get();
}

void SkeletonComponent::Awake() {
    if (!m_Visual) m_Visual = CreateVisual();
    if (skeletonDataAsset) Initialize();
    Refresh();
}

void SkeletonComponent::TakeUpAsset() {
    // While a skeleton exists, a newly assigned asset is not taken up here; switching needs
    // Initialize(true).
    if (m_Skeleton || !skeletonDataAsset || skeletonDataAsset == m_TriedAsset) return;
    m_TriedAsset = skeletonDataAsset;
    Initialize();
}

void SkeletonComponent::Update() {
    TakeUpAsset();
    if (!m_State) return;
    // The time scales multiply: a 0.02 s frame with 2 here and 0.5 on both the state and the entry
    // moves the entry's clock by 0.01 s.
    m_State->Update(Time::deltaTime() * timeScale);
    m_State->Apply(*m_Skeleton);
}

void SkeletonComponent::LateUpdate() {
    TakeUpAsset();
    Refresh();
}

void SkeletonComponent::Refresh() {
    // The child is held by a plain pointer and can be destroyed separately, hence the check before
    // it is used.
    if (!m_Visual || !IsAlive(m_Visual)) return;
    const SkeletonSkin* skin = m_Skeleton ? m_Skeleton->skin() : nullptr;
    const std::string path = skin ? skin->sprite : std::string();
    // The sprite is loaded only when the path changes, so a missing one is logged once and not on
    // every late update.
    if (path != m_SpritePath) {
        m_SpritePath = path;
        m_Sprite = path.empty() ? nullptr : Resources::Load<Sprite>(path);
        if (!path.empty() && !m_Sprite) Debug::LogError("SkeletonComponent: no sprite at " + path);
    }
    if (!m_Skeleton) {
        // Without a skeleton the child gets no sprite and a clear colour, so an earlier skin does
        // not stay on screen.
        ShowPose(*m_Visual, nullptr, Color::clear(), {});
        return;
    }
    ShowPose(*m_Visual, m_Sprite, m_Skeleton->color * m_Skeleton->slotColor, m_Skeleton->pose);
}

namespace {
// Only the offset is scaled: with a `unitScale` of 100 an offset of (0.5, 1) becomes the local
// position (50, 100), while rotation and scale pass unchanged.
void PlaceVisual(Transform& t, const SkeletonPose& pose, float unitScale) {
    t.SetLocalPosition({pose.offset.x * unitScale, pose.offset.y * unitScale, 0});
    t.SetLocalEulerAngles({0, 0, pose.rotation});
    t.SetLocalScale({pose.scale.x, pose.scale.y, 1});
}
}  // namespace

SpriteRenderer* SkeletonAnimation::spriteRenderer() const {
    return visual() ? visual()->GetComponent<SpriteRenderer>() : nullptr;
}

GameObject* SkeletonAnimation::CreateVisual() {
    GameObject* go = GameObject::Create("Skin", transform());
    go->SetLayer(gameObject()->layer());
    go->AddComponent<SpriteRenderer>();
    return go;
}

void SkeletonAnimation::ShowPose(GameObject& visual, const std::shared_ptr<Sprite>& sprite, Color color,
                                 const SkeletonPose& pose) {
    auto* sr = visual.GetComponent<SpriteRenderer>();
    if (!sr) return;
    sr->sprite = sprite;
    sr->color = color;
    sr->sortingOrder = sortingOrder;
    PlaceVisual(*visual.transform(), pose, 1.0f);
}

Image* SkeletonGraphic::image() const { return visual() ? visual()->GetComponent<Image>() : nullptr; }

RectTransform* SkeletonGraphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

GameObject* SkeletonGraphic::CreateVisual() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Skin", transform());
    go->SetLayer(gameObject()->layer());
    auto* img = go->AddComponent<Image>();
    img->raycastTarget = raycastTarget;
    return go;
}

void SkeletonGraphic::ShowPose(GameObject& visual, const std::shared_ptr<Sprite>& sprite, Color color,
                               const SkeletonPose& pose) {
    auto* img = visual.GetComponent<Image>();
    if (!img) return;
    // The image is resized only when the sprite changes, so a size set on it elsewhere lasts until
    // the next skin.
    if (img->sprite != sprite) {
        img->sprite = sprite;
        img->SetNativeSize();
    }
    // No skin: nothing drawn (an image without a sprite would show a plain rectangle).
    img->color = sprite ? color : Color::clear();
    // Written on every refresh, so a later change of the component's field reaches the image.
    img->raycastTarget = raycastTarget;
    PlaceVisual(*visual.transform(), pose, pixelsPerUnit);
}

}  // namespace Engine
