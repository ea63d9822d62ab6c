#include "gameplay/lines/PencilColorPrefabs.h"

#include <filesystem>
#include <string>

#include "gameplay/lines/PencilColor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace Engine;

namespace {

constexpr const char* Folder = "PencilColorPrefab";
// Where the tip sits in the skin pictures (fractions of the picture from its lower left).
constexpr Vector2 TipPivot{0.17f, 0.19f};
// The pictures lie diagonally with the tip at the lower left; turned by this much, the tip
// points along the skin's up axis, which the drawing steps aim at the point touched.
constexpr float TipUpTurn = -135.0f;
constexpr float SkinPixelsPerUnit = 96.0f;
// The pencil draws over every renderer of a stage (its segments, traced lines and markers) and
// under the praise.
constexpr int PencilOrder = 650;

std::shared_ptr<Sprite> SkinSprite(const std::string& path) {
    auto file = Resources::Resolve(path, {".png"});
    if (!file) return nullptr;
    auto tex = Texture2D::LoadFromFile(file->string());
    if (!tex) return nullptr;
    tex->name = std::filesystem::path(path).filename().string();
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                          TipPivot, SkinPixelsPerUnit);
}

GameObject* BuildSkin(const std::string& id, Transform* parent) {
    const std::string path = std::string(Folder) + "/" + id;
    auto sprite = SkinSprite(path);
    GameObject* root = GameObject::Create(id, parent);
    auto* skin = root->AddComponent<PencilColor>();
    skin->id = id;

    GameObject* shadow = GameObject::Create("Shadow", root->transform());
    shadow->transform()->SetLocalPosition({0.08f, -0.08f, 0});
    GameObject* shadowPicture = GameObject::Create("Picture", shadow->transform());
    shadowPicture->transform()->SetLocalEulerAngles({0, 0, TipUpTurn});
    auto* shadowSprite = shadowPicture->AddComponent<SpriteRenderer>();
    shadowSprite->sprite = sprite;
    shadowSprite->color = Color(0, 0, 0, 0.25f);
    shadowSprite->sortingOrder = PencilOrder;
    skin->_shadow = shadow;

    GameObject* body = GameObject::Create("Body", root->transform());
    body->transform()->SetLocalEulerAngles({0, 0, TipUpTurn});
    auto* bodySprite = body->AddComponent<SpriteRenderer>();
    bodySprite->sprite = sprite;
    bodySprite->sortingOrder = PencilOrder + 1;
    // The picture keeps its own colours; the tint shows in a small cap at the tip.
    GameObject* cap = GameObject::Create("Color", root->transform());
    cap->transform()->SetLocalScale({0.12f, 0.12f, 1});
    auto* capSprite = cap->AddComponent<SpriteRenderer>();
    auto dot = std::make_shared<Texture2D>(8, 8);
    dot->Fill({255, 255, 255, 255});
    capSprite->sprite = Sprite::FromTexture(dot, 8.0f);
    capSprite->sortingOrder = PencilOrder + 2;
    skin->_spriteColor = capSprite;
    return root;
}

}  // namespace

void PencilColorPrefabs::Register() {
    for (const std::string& path : Resources::ListFolder(Folder)) {
        if (!Resources::Resolve(path, {".png"})) continue;
        const std::string id = std::filesystem::path(path).filename().string();
        Resources::RegisterPrefab(path, [id](Transform* parent) { return BuildSkin(id, parent); });
    }
}
