#pragma once
// Plays a skeleton's named animations on numbered tracks (the game uses track 0). A track
// holds one entry at a time; setting an animation replaces the track's entry. Update advances
// the entries' clocks and raises completion; Apply poses a skeleton (higher tracks win).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace Engine {

class TrackEntry {
public:
    int trackIndex = 0;
    std::string animationName;
    const SkeletonAnimationClip* animation = nullptr;
    bool loop = false;
    float trackTime = 0;  // seconds played
    float timeScale = 1;
    // Raised when a play-through ends: once for a non-looping entry, at the end of every
    // cycle for a looping one.
    Action<TrackEntry&> Complete;
    bool isComplete() const { return m_Completions > 0; }
    int completions() const { return m_Completions; }
    // Time within the animation that Apply shows.
    float animationTime() const;

private:
    friend class AnimationState;
    int m_Completions = 0;
    std::shared_ptr<const SkeletonData> m_Data;  // keeps `animation` alive as long as the entry
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1;
    // Raised for every track's completions, after the entry's own.
    Action<TrackEntry&> Complete;

    // Null (logged) for an animation the data does not have; the track keeps its entry then.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop = false);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    void Update(float deltaTime);
    // Poses `skeleton` from the tracks; with no entry its pose is left as it is.
    void Apply(Skeleton& skeleton) const;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::shared_ptr<TrackEntry>> m_Tracks;
};

}  // namespace Engine
