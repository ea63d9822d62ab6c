/*
 * Builds audio mixers from JSON and turns their decibel volumes into linear gains. Groups form a
 * tree through m_Parent, and a group's gain is the product of the gains up to the root.
 * Registration at static initialization connects Resources to FromJson, which builds the tree
 * through AddGroup and then binds exposed parameters to groups. SetFloat, GetFloat and ClearFloat
 * reach a group's volume through those bindings, so a later EffectiveGain call sees the change at
 * once.
 */
#include "platform/audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json.h"

namespace Engine {

namespace {

// Walks from the group to the root, putting each parent's name in front, so Drums under Music
// under Master gives "Master/Music/Drums".
std::string GroupPath(const AudioMixerGroup& g) {
    std::string path = g.name();
    for (auto p = g.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Mixers load from the text resource at the path ("<path>.json").
const bool g_LoaderRegistered = [] {
    Resources::RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
        auto text = Resources::LoadText(path);
        if (!text) return nullptr;
        std::string error;
        auto mixer = AudioMixer::FromJson(text->name, text->text, &error);
        if (!mixer) Debug::LogError("AudioMixer: " + path + ": " + error);
        return mixer;
    });
    return true;
}();

}  // namespace

float AudioMixerGroup::EffectiveGain() const {
    // Gains multiply where decibels would add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
    // 0.01.
    float gain = DecibelToLinear(m_Volume);
    for (auto p = m_Parent; p; p = p->m_Parent) gain *= DecibelToLinear(p->m_Volume);
    return gain;
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& mixerName) {
    auto m = std::make_shared<AudioMixer>();
    m->name = mixerName;
    return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName,
                                                      std::shared_ptr<AudioMixerGroup> parent, float volumeDb) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->m_Name = groupName;
    // weak_from_this needs the mixer to be owned by a shared_ptr, as Create arranges; the weak
    // link keeps mixer and groups from owning each other.
    g->m_Mixer = weak_from_this();
    // Without a given parent the group hangs under the first one; in an empty mixer it becomes the
    // root.
    g->m_Parent = parent ? std::move(parent) : (m_Groups.empty() ? nullptr : m_Groups.front());
    g->m_Volume = g->m_AuthoredVolume = volumeDb;
    m_Groups.push_back(g);
    return g;
}

void AudioMixer::ExposeParameter(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) return;
    // Exposing a known name again moves it to the new group, so names stay unique and Find has one
    // match at most.
    for (auto& e : m_Exposed)
        if (e.name == parameter) {
            e.group = std::move(group);
            return;
        }
    m_Exposed.push_back({parameter, std::move(group)});
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& mixerName, const std::string& text,
                                                 std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioMixer> {
        if (error) *error = why;
        return nullptr;
    };
    std::string parseError;
    auto doc = JsonUtil::Parse(text, &parseError);
    if (!doc) return fail("not JSON: " + parseError);
    if (!doc->is_object() || !doc->contains("groups") || !(*doc)["groups"].is_array() || (*doc)["groups"].empty())
        return fail("a mixer needs a non-empty \"groups\" array");
    auto mixer = Create(mixerName);
    auto byName = [&](const std::string& n) -> std::shared_ptr<AudioMixerGroup> {
        for (auto& g : mixer->m_Groups)
            if (g->name() == n) return g;
        return nullptr;
    };
    for (const auto& g : (*doc)["groups"]) {
        if (!g.is_object()) return fail("a group must be an object");
        const std::string n = JsonUtil::GetString(g, "name", "");
        if (n.empty()) return fail("a group needs a name");
        if (byName(n)) return fail("two groups are named \"" + n + "\"");
        std::shared_ptr<AudioMixerGroup> parent;
        const std::string parentName = JsonUtil::GetString(g, "parent", "");
        if (!parentName.empty()) {
            // byName sees only the groups added so far, so a parent has to be listed before its
            // children, which also rules out cycles.
            parent = byName(parentName);
            if (!parent) return fail("group \"" + n + "\" names an unknown parent \"" + parentName + "\"");
        } else if (!mixer->m_Groups.empty()) {
            // AddGroup would quietly place such a group under the first one; a file has to name
            // the parent.
            return fail("only the first group may be without a parent");
        }
        mixer->AddGroup(n, parent, JsonUtil::GetFloat(g, "volume", 0.0f));
    }
    if (doc->contains("exposedParameters")) {
        const auto& list = (*doc)["exposedParameters"];
        if (!list.is_array()) return fail("\"exposedParameters\" must be an array");
        for (const auto& e : list) {
            if (!e.is_object()) return fail("an exposed parameter must be an object");
            const std::string n = JsonUtil::GetString(e, "name", "");
            auto group = byName(JsonUtil::GetString(e, "group", ""));
            if (n.empty() || !group) return fail("exposed parameter \"" + n + "\" needs a name and a known group");
            mixer->ExposeParameter(n, group);
        }
    }
    return mixer;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // The match is a plain substring of the path, so "Music" finds Master/Music, everything below
    // it and also Master/MusicIntro.
    for (const auto& g : m_Groups)
        if (GroupPath(*g).find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

const AudioMixer::Exposed* AudioMixer::Find(const std::string& parameter) const {
    for (const auto& e : m_Exposed)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    // The value is in decibels and stored unclamped; parameters exposed on the same group share
    // this one volume.
    e->group->m_Volume = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    value = e->group->m_Volume;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    // Goes back to the volume given to AddGroup, however many SetFloat calls came between.
    e->group->m_Volume = e->group->m_AuthoredVolume;
    return true;
}

}  // namespace Engine
