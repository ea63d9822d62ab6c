#pragma once
// What the two skeleton components share: the skeleton and animation state made from a data
// asset, stepped on every frame by game time, and the pose pushed each late update onto a
// child object that shows the current skin's sprite (tinted, offset, turned and scaled).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace Engine {

class SkeletonComponent : public Component {
public:
    // --- set-up ---
    std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
    std::string initialSkinName;    // empty: the data's default skin
    std::string startingAnimation;  // played on track 0 when the skeleton is made; empty: none
    bool startingLoop = false;
    float timeScale = 1.0f;

    // Makes the skeleton and its state from the asset (again when `overwrite`); false, with
    // the state left empty, when the asset has no data.
    bool Initialize(bool overwrite = false);
    bool valid() const { return m_Skeleton != nullptr; }
    // Null until the skeleton could be made (they make it on first use of a new asset).
    Skeleton* skeleton();
    AnimationState* animationState();
    // The child object that shows the skin.
    GameObject* visual() const { return m_Visual; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

protected:
    virtual GameObject* CreateVisual() = 0;
    virtual void ShowPose(GameObject& visual, const std::shared_ptr<Sprite>& sprite, Color color,
                          const SkeletonPose& pose) = 0;
    // Pushes the pose now (late update does it every frame).
    void Refresh();

private:
    // An asset given after the component was created is taken up on the next frame (tried
    // once per asset, so a missing one is not reported every frame).
    void TakeUpAsset();
    std::shared_ptr<SkeletonDataAsset> m_TriedAsset;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::unique_ptr<AnimationState> m_State;
    GameObject* m_Visual = nullptr;
    std::string m_SpritePath;
    std::shared_ptr<Sprite> m_Sprite;
};

// The skeleton as a world object: the skin is a sprite renderer on a child, the pose offset in
// world units.
class SpriteRenderer;
class SkeletonAnimation : public SkeletonComponent {
public:
    int sortingOrder = 0;
    SpriteRenderer* spriteRenderer() const;

protected:
    GameObject* CreateVisual() override;
    void ShowPose(GameObject& visual, const std::shared_ptr<Sprite>& sprite, Color color,
                  const SkeletonPose& pose) override;
};

// The skeleton as a UI element (its object has a rect transform): the skin is an image on a
// child at the sprite's native size, the pose offset in world units of `pixelsPerUnit` canvas
// units each.
class Image;
class RectTransform;
class SkeletonGraphic : public SkeletonComponent {
public:
    float pixelsPerUnit = 100.0f;
    bool raycastTarget = false;
    Image* image() const;
    RectTransform* rectTransform() const;

protected:
    GameObject* CreateVisual() override;
    void ShowPose(GameObject& visual, const std::shared_ptr<Sprite>& sprite, Color color,
                  const SkeletonPose& pose) override;
};

}  // namespace Engine
