#pragma once
// The palette bar of the gameplay screen: shows the patterns of the segment being coloured,
// unlocks a locked pattern with a rewarded advert and announces the pick.
#include <functional>
#include <vector>

#include "framework/core/MMEventListener.h"
#include "gameplay/lines/Pattern.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "platform/engine.h"
#include "platform/engine/UpwardCall.h"
#include "platform/ui/Image.h"

class SegmentFillTexture;

class PalettePicker : public Engine::Component, public MMEventListener<SegmentFillTextureEvent> {
public:
    // One entry per palette slot (scene wiring).
    std::vector<Engine::Ref<Engine::Image>> _displayColor;
    std::vector<Engine::Ref<Engine::Image>> _displayTexture;
    std::vector<Engine::Ref<Engine::GameObject>> _adIcons;
    std::vector<Engine::Ref<Engine::GameObject>> _freeIcons;
    std::vector<Engine::Ref<Engine::GameObject>> _handTuts;

    // Shows the rewarded advert for a locked slot and answers whether it was watched to the end.
    // The application sets it to the ads manager's rewarded placement; unset, nothing unlocks.
    static inline Engine::UpwardCall<void(std::function<void(bool finished)>)> RequestRewarded;

    SegmentFillTexture* Segment() const { return _segment.get(); }

    void Start() override;
    void OnDestroy() override;
    void OnMMEvent(SegmentFillTextureEvent e) override;

    void ShowPattern(const std::vector<Pattern>& patterns);
    // A slot's button.
    void OnClickColor(int id);
    void PickPattern(int id);

private:
    Engine::Ref<SegmentFillTexture> _segment;
};
