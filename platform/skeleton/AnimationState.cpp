/*
 * Moves a clock for each track's entry and turns it into a skeleton pose. SetAnimation puts a
 * fresh entry on a track, Update advances the clocks and counts ended play-throughs, and Apply
 * samples the clips. A skeleton shows the new time only once Apply has run after Update.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {

// Looping wraps and non-looping holds the end: with a 2 s clip and 5 s played, the results are 1
// and 2.
float TrackEntry::animationTime() const {
    float d = animation ? animation->duration() : 0.0f;
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    const SkeletonAnimationClip* clip = m_Data ? m_Data->FindAnimation(animationName) : nullptr;
    if (!clip || trackIndex < 0) {
        Debug::LogError("AnimationState: no animation \"" + animationName + "\" in " +
                        (m_Data ? m_Data->name : std::string("(no data)")));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animationName = animationName;
    entry->animation = clip;
    entry->m_Data = m_Data;
    entry->loop = loop;
    // Growing leaves null entries in the skipped tracks, so readers of m_Tracks must check for
    // null.
    if (static_cast<int>(m_Tracks.size()) <= trackIndex) m_Tracks.resize(trackIndex + 1);
    m_Tracks[trackIndex] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    return trackIndex >= 0 && trackIndex < static_cast<int>(m_Tracks.size()) ? m_Tracks[trackIndex] : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && trackIndex < static_cast<int>(m_Tracks.size())) m_Tracks[trackIndex] = nullptr;
}

void AnimationState::ClearTracks() { m_Tracks.clear(); }

void AnimationState::Update(float deltaTime) {
    // A completion handler may set or clear animations: work on a snapshot of the entries.
    std::vector<std::shared_ptr<TrackEntry>> entries = m_Tracks;
    // An entry a handler removes is still stepped in this pass; one it sets first moves in the
    // next Update.
    for (const auto& e : entries) {
        if (!e) continue;
        const float d = e->animation->duration();
        const float before = e->trackTime;
        e->trackTime += deltaTime * timeScale * e->timeScale;
        int ends = 0;
        if (d <= 0) {
            ends = e->m_Completions == 0 ? 1 : 0;  // an animation without length ends at once, once
        } else if (e->loop) {
            // Counts the cycle ends crossed: with a 1 s clip, going from 0.9 to 2.1 gives 2 - 0 =
            // 2 completions, so a long frame loses none.
            ends = static_cast<int>(std::floor(e->trackTime / d)) - static_cast<int>(std::floor(before / d));
        } else {
            ends = e->m_Completions == 0 && e->trackTime >= d ? 1 : 0;
        }
        for (int i = 0; i < ends; ++i) {
            ++e->m_Completions;
            e->Complete.Invoke(*e);
            Complete.Invoke(*e);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Each entry overwrites the whole pose; tracks are not blended.
    for (const auto& e : m_Tracks)
        if (e) skeleton.pose = e->animation->Sample(e->animationTime(), m_Data ? m_Data->setupPose : SkeletonPose{});
}

}  // namespace Engine
