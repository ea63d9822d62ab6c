#pragma once
// The record through which the segment step, the palette, the pencil and the gameplay screen
// talk about a segment: its initialisation, a pick from the palette, "enough is filled" and the
// player's confirmation.
#include <any>
#include <string>

#include "platform/engine.h"

class SegmentFillTexture;

struct SegmentFillTextureEvent {
    std::string name;
    Engine::Ref<SegmentFillTexture> segment;
    // For "PickPattern": the picked slot index as an int.
    std::any sender;

    static inline const std::string InitSegment = "InitSegment";
    static inline const std::string CanComplete = "CanComplete";
    static inline const std::string ConfirmComplete = "ConfirmComplete";
    static inline const std::string PickPattern = "PickPattern";

    // The one record reused by every trigger.
    static SegmentFillTextureEvent e;

    // Overwrites the three fields of `e` and calls its listeners at once.
    static void Trigger(const std::string& name, SegmentFillTexture* segment, std::any sender = {});
};
