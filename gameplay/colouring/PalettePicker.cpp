/*
 * Drives the palette bar from segment events. InitSegment stores the segment and fills the slots
 * from its patterns; a slot's click leads to PickPattern, directly or after a rewarded advert,
 * which announces the slot index and hides the bar. Slot indices and pattern indices are the same
 * numbers throughout.
 */
#include "gameplay/colouring/PalettePicker.h"

#include "ads/AdsManager.h"

#include "framework/core/MMEventManager.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "platform/format.h"

using namespace Engine;

namespace {
// Slots beyond the end of a list, or left unwired, are skipped, so the icon lists may be shorter
// than the palette.
void Show(const std::vector<Ref<GameObject>>& list, size_t i, bool on) {
    if (i < list.size())
        if (GameObject* g = list[i].get()) g->SetActive(on);
}
}  // namespace

void PalettePicker::Start() {
    // The bar registers before hiding itself, since an InitSegment event is what brings it back.
    MMEventManager::AddListener<SegmentFillTextureEvent>(this);
    gameObject()->SetActive(false);
}

void PalettePicker::OnDestroy() { MMEventManager::RemoveListener<SegmentFillTextureEvent>(this); }

void PalettePicker::OnMMEvent(SegmentFillTextureEvent e) {
    if (e.name != SegmentFillTextureEvent::InitSegment) return;
    _segment = e.segment;
    if (SegmentFillTexture* s = _segment.get()) ShowPattern(s->Patterns());
}

void PalettePicker::ShowPattern(const std::vector<Pattern>& patterns) {
    // The slot count must equal the pattern count; on a mismatch the bar is neither filled nor
    // activated.
    if (_displayColor.size() != patterns.size()) {
        Debug::LogError("Color palette not match. Check...");
        return;
    }
    gameObject()->SetActive(true);
    for (size_t i = 0; i < patterns.size(); ++i) {
        const Pattern& p = patterns[i];
        if (Image* swatch = _displayColor[i].get()) swatch->color = p.color;
        Show(_adIcons, i, p.requireAd2Unlock);
        Show(_freeIcons, i, p.showFreeIcon);
        Show(_handTuts, i, p.showHandTut);
        if (i >= _displayTexture.size()) continue;
        if (Image* tex = _displayTexture[i].get()) {
            if (p.texture) {
                tex->color = Color::white();
                tex->sprite = p.texture;
            } else {
                tex->color = Color::clear();
            }
        }
    }
}

void PalettePicker::OnClickColor(int id) {
    SegmentFillTexture* segment = _segment.get();
    if (!segment) {
        Debug::LogError("segment not init");
        return;
    }
    if (id < 0 || id >= static_cast<int>(segment->Patterns().size())) {
        Debug::LogError(Format("PalettePicker: no pattern in slot {0}", id));
        return;
    }
    if (!segment->Patterns()[static_cast<size_t>(id)].requireAd2Unlock) {
        PickPattern(id);
        return;
    }
    // The Ref lets the advert's callback notice that the picker has been destroyed while the
    // advert ran.
    Ref<PalettePicker> self = this;
    AdsManager::Reward(AdPlacement::Common_Rewarded, [self, id](RewardResult result) {
        if (result.IsFinished() && self) self->PickPattern(id);
    });
}

void PalettePicker::PickPattern(int id) {
    SegmentFillTexture* segment = _segment.get();
    // Checked again because the current segment may have changed during the advert.
    if (!segment || id < 0 || id >= static_cast<int>(segment->Patterns().size())) return;
    // The unlock is written into the segment's own pattern, so picking it again needs no second
    // advert.
    segment->Patterns()[static_cast<size_t>(id)].requireAd2Unlock = false;
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::PickPattern, segment, id);
    gameObject()->SetActive(false);
}
