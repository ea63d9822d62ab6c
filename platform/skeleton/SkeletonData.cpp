/*
 * Reads skeleton data from JSON, samples its clips, and hands the data out through assets shared
 * by path. An asset starts with only a path; GetSkeletonData loads and parses the file, and keeps
 * the result once that has succeeded. FromJson reads the setup pose first because each keyframe
 * starts from it, and it gives up at the first error without returning partial data. The lookups
 * return pointers into the data's own maps, so a caller must keep the data alive while it uses
 * them.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Engine {

// Rotation is mixed as a plain number, without taking the shorter way round: halfway from 350 to
// 10 is 180, not 0. Keys that should turn through a full circle need angles such as 350 and 370.
SkeletonPose SkeletonPose::Lerp(const SkeletonPose& a, const SkeletonPose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {{mix(a.offset.x, b.offset.x), mix(a.offset.y, b.offset.y)},
            mix(a.rotation, b.rotation),
            {mix(a.scale.x, b.scale.x), mix(a.scale.y, b.scale.y)}};
}

SkeletonPose SkeletonAnimationClip::Sample(float time, const SkeletonPose& setup) const {
    if (keys.empty()) return setup;
    if (time <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison gives a.time <= time < b.time, so the divisor is never zero even
        // when keys share a time. With keys at 0, 1, 1 and 2, time 1 starts from the second of the
        // equal keys, which makes a jump in the pose possible. Between keys at 0 and 2, time 0.5
        // gives a fraction of 0.25.
        if (time < keys[i].time) {
            const SkeletonKeyframe& a = keys[i - 1];
            const SkeletonKeyframe& b = keys[i];
            return SkeletonPose::Lerp(a.pose, b.pose, (time - a.time) / (b.time - a.time));
        }
    }
    return keys.back().pose;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& skinName) const {
    auto it = skins.find(skinName);
    return it == skins.end() ? nullptr : &it->second;
}

const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& animationName) const {
    auto it = animations.find(animationName);
    return it == animations.end() ? nullptr : &it->second;
}

namespace {

bool ReadVec2(const Json& obj, const char* key, Vector2& out, std::string& error) {
    // A missing field is no error and leaves `out` as it was, so the caller's starting value acts
    // as the default.
    if (!obj.contains(key)) return true;
    const Json& v = obj[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error = std::string("\"") + key + "\" must be [x, y]";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadPose(const Json& obj, SkeletonPose& pose, std::string& error) {
    if (!obj.is_object()) {
        error = "a pose must be an object";
        return false;
    }
    if (!ReadVec2(obj, "offset", pose.offset, error) || !ReadVec2(obj, "scale", pose.scale, error)) return false;
    if (obj.contains("rotation")) {
        if (!obj["rotation"].is_number()) {
            error = "\"rotation\" must be a number";
            return false;
        }
        pose.rotation = obj["rotation"].get<float>();
    }
    return true;
}

}  // namespace

// Builds the data in a local object and returns it only when everything has been read. The caller
// sets `name`, which is not taken from the JSON.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& json, std::string* error) {
    std::string err;
    auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
        if (error) *error = "SkeletonData: " + why;
        return nullptr;
    };
    if (!json.is_object()) return fail("expected an object");
    auto data = std::make_shared<SkeletonData>();
    if (json.contains("setup") && !ReadPose(json["setup"], data->setupPose, err)) return fail("setup: " + err);

    if (json.contains("skins")) {
        const Json& skins = json["skins"];
        if (!skins.is_object()) return fail("\"skins\" must be an object");
        for (const auto& [name, s] : skins.items()) {
            if (!s.is_object() || !s.contains("sprite") || !s["sprite"].is_string())
                return fail("skin \"" + name + "\" needs a \"sprite\" path");
            data->skins[name] = {name, s["sprite"].get<std::string>()};
        }
    }
    // The fallback is the first skin in name order, since the map is sorted, not the first one in
    // the file. Without skins it is empty, and the check below lets an empty name through.
    data->defaultSkin = JsonUtil::GetString(json, "defaultSkin", data->skins.empty() ? "" : data->skins.begin()->first);
    if (!data->defaultSkin.empty() && !data->FindSkin(data->defaultSkin))
        return fail("default skin \"" + data->defaultSkin + "\" is not among the skins");

    if (json.contains("animations")) {
        const Json& anims = json["animations"];
        if (!anims.is_object()) return fail("\"animations\" must be an object");
        for (const auto& [name, a] : anims.items()) {
            SkeletonAnimationClip clip;
            clip.name = name;
            if (!a.is_object() || !a.contains("keys") || !a["keys"].is_array())
                return fail("animation \"" + name + "\" needs \"keys\"");
            for (const Json& k : a["keys"]) {
                SkeletonKeyframe key;
                // Must come before ReadPose, which overwrites only the fields that are present:
                // with a setup scale of (2, 2), a key that gives just a rotation keeps that scale.
                key.pose = data->setupPose;
                if (!k.is_object() || !k.contains("time") || !k["time"].is_number())
                    return fail("animation \"" + name + "\": every key needs a \"time\"");
                key.time = k["time"].get<float>();
                if (!ReadPose(k, key.pose, err)) return fail("animation \"" + name + "\": " + err);
                // Sample and duration() rely on this order. Equal times pass, so 0, 1, 1 is
                // accepted and 0, 1, 0.5 is refused; the negated test also refuses NaN.
                if (!(key.time >= 0) || (!clip.keys.empty() && key.time < clip.keys.back().time))
                    return fail("animation \"" + name + "\": key times must be non-negative and in order");
                clip.keys.push_back(key);
            }
            data->animations[name] = std::move(clip);
        }
    }
    return data;
}

namespace {
// The map holds shared pointers, so an asset loaded by path, and the data it has read, stays in
// memory until the program ends.
std::map<std::string, std::shared_ptr<SkeletonDataAsset>>& Assets() {
    static std::map<std::string, std::shared_ptr<SkeletonDataAsset>> assets;
    return assets;
}
}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(const std::string& path) {
    // Indexing adds an empty slot for a new path; taking it by reference lets the code below fill
    // it in place.
    auto& slot = Assets()[path];
    if (!slot) {
        slot = std::make_shared<SkeletonDataAsset>();
        slot->m_Path = path;
    }
    return slot;
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromData(std::shared_ptr<SkeletonData> data) {
    auto asset = std::make_shared<SkeletonDataAsset>();
    // GetSkeletonData returns the given data directly, so here the path serves only as a label.
    if (data) asset->m_Path = data->name;
    asset->m_Data = std::move(data);
    return asset;
}

void SkeletonDataAsset::Preload(const std::vector<std::shared_ptr<SkeletonDataAsset>>& assets) {
    // Null entries are skipped, and a file that fails is logged without stopping the rest of the
    // list.
    for (const auto& a : assets)
        if (a) a->GetSkeletonData();
}

std::shared_ptr<SkeletonData> SkeletonDataAsset::GetSkeletonData(bool quiet) {
    if (m_Data) return m_Data;
    auto json = Resources::Load<Json>(m_Path);
    if (!json) {
        if (!quiet) Debug::LogError("SkeletonDataAsset: no skeleton data at " + m_Path);
        return nullptr;
    }
    std::string error;
    auto data = SkeletonData::FromJson(*json, &error);
    if (!data) {
        if (!quiet) Debug::LogError("SkeletonDataAsset: " + m_Path + ": " + error);
        return nullptr;
    }
    // Skeleton and AnimationState put this name in their error messages, so it has to be set
    // before the data is handed out.
    data->name = m_Path;
    m_Data = std::move(data);
    return m_Data;
}

}  // namespace Engine
