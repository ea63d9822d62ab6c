#pragma once
// Helpers of the end-to-end tests: a whole file's text, the gameplay screen on top.
#include <fstream>
#include <sstream>
#include <string>

#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/gamescreen/GameplayController.h"

namespace E2eKit {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline GameplayController* Gameplay() { return Engine::GameObject::FindObjectOfType<GameplayController>(); }

// The player taps a locked pattern once on stage `onLevel`, as soon as the palette shows one;
// `unlockedAt` is the level on which that pattern then colours its segment unlocked.
struct LockedPatternTap {
    int onLevel = 2;
    int unlockedAt = 0;
    SegmentFillTexture* segment = nullptr;
    int slot = -1;

    void Step(GameplayController& game) {
        const int level = game.Scene_Data().stageId;
        PalettePicker* palette = game.Palette();
        if (level == onLevel && slot < 0 && palette && palette->gameObject()->activeInHierarchy() &&
            palette->Segment()) {
            const auto& patterns = palette->Segment()->Patterns();
            for (size_t i = 0; i < patterns.size(); ++i)
                if (patterns[i].requireAd2Unlock) {
                    segment = palette->Segment();
                    slot = static_cast<int>(i);
                    palette->OnClickColor(slot);
                    break;
                }
        }
        if (slot >= 0 && !unlockedAt && segment)
            if (auto* seg = dynamic_cast<CmFollowFinger*>(game.LinkCmBehavior().Current());
                seg && seg->Segment() == segment && seg->PatternIndex() == slot &&
                !segment->Patterns()[static_cast<size_t>(slot)].requireAd2Unlock)
                unlockedAt = level;
    }
};

}  // namespace E2eKit
