#pragma once
// Skeleton data: the skins of a skeleton (one sprite each) and its named animations, each a
// list of keyframes of the skin sprite's pose (offset, rotation, scale) relative to the
// skeleton's object. Read from JSON:
//   {
//     "setup": {"offset": [x, y], "rotation": degrees, "scale": [x, y]},
//     "defaultSkin": "name",
//     "skins": {"name": {"sprite": "resource/path"}, ...},
//     "animations": {"name": {"keys": [{"time": s, "offset": .., "rotation": .., "scale": ..}, ...]}}
//   }
// Every field of a pose may be left out; a left-out field takes the setup pose's value.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json.h"

namespace Engine {

struct SkeletonPose {
    Vector2 offset{0, 0};
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
    bool operator==(const SkeletonPose&) const = default;
    static SkeletonPose Lerp(const SkeletonPose& a, const SkeletonPose& b, float t);
};

struct SkeletonKeyframe {
    float time = 0;
    SkeletonPose pose;
};

class SkeletonAnimationClip {
public:
    std::string name;
    std::vector<SkeletonKeyframe> keys;  // in time order
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    // The pose at `time`, linear between keys, held before the first and after the last.
    SkeletonPose Sample(float time, const SkeletonPose& setup) const;
};

struct SkeletonSkin {
    std::string name;
    std::string sprite;  // resource path of the skin's sprite
};

class SkeletonData {
public:
    std::string name;
    SkeletonPose setupPose;
    std::string defaultSkin;
    std::map<std::string, SkeletonSkin> skins;
    std::map<std::string, SkeletonAnimationClip> animations;

    const SkeletonSkin* FindSkin(const std::string& skinName) const;
    const SkeletonAnimationClip* FindAnimation(const std::string& animationName) const;

    // Null (with the reason in `error`) when the JSON is not skeleton data.
    static std::shared_ptr<SkeletonData> FromJson(const Json& json, std::string* error = nullptr);
};

// A skeleton data file among the application's resources, read the first time its data is
// asked for and kept from then on.
class SkeletonDataAsset {
public:
    // The asset of a resource path (one per path; nothing is read yet).
    static std::shared_ptr<SkeletonDataAsset> Load(const std::string& path);
    // An asset over data made in code.
    static std::shared_ptr<SkeletonDataAsset> FromData(std::shared_ptr<SkeletonData> data);
    // Reads every asset's data now, in list order.
    static void Preload(const std::vector<std::shared_ptr<SkeletonDataAsset>>& assets);

    const std::string& path() const { return m_Path; }
    // The data, read on the first call; null (logged unless `quiet`) when the file is missing
    // or malformed, and then tried again on the next call.
    std::shared_ptr<SkeletonData> GetSkeletonData(bool quiet = false);
    bool isLoaded() const { return m_Data != nullptr; }

private:
    std::string m_Path;
    std::shared_ptr<SkeletonData> m_Data;
};

}  // namespace Engine
