/*
 * Fills the one shared record and passes it to the event manager, so a trigger raised inside a
 * listener overwrites the same fields.
 */
#include "gameplay/colouring/SegmentFillTextureEvent.h"

#include "framework/core/MMEventManager.h"
#include "gameplay/colouring/SegmentFillTexture.h"

SegmentFillTextureEvent SegmentFillTextureEvent::e;

void SegmentFillTextureEvent::Trigger(const std::string& name, SegmentFillTexture* segment, std::any sender) {
    e.name = name;
    e.segment = segment;
    e.sender = std::move(sender);
    MMEventManager::TriggerEvent<SegmentFillTextureEvent>(e);
}
