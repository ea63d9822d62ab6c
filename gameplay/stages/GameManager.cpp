/*
 * Hands out the stage's line and segment references as plain pointers, leaving out empty ones,
 * numbers the segments and raises the start event.
 */
#include "gameplay/stages/GameManager.h"

#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/lines/LinePath.h"

std::vector<LinePath*> GameManager::LinePaths() const {
    std::vector<LinePath*> out;
    for (const auto& l : _linePaths)
        if (LinePath* p = l.get()) out.push_back(p);
    return out;
}

std::vector<SegmentFillTexture*> GameManager::SegmentFillColors() const {
    std::vector<SegmentFillTexture*> out;
    for (const auto& s : _segmentFillColors)
        if (SegmentFillTexture* p = s.get()) out.push_back(p);
    return out;
}

// The number follows the list index, so an empty reference still uses one up: with the second of
// three empty, the others get 1 and 3.
void GameManager::Start() {
    for (size_t i = 0; i < _segmentFillColors.size(); ++i)
        if (SegmentFillTexture* s = _segmentFillColors[i].get()) s->segmentStep = static_cast<int>(i) + 1;
}

void GameManager::PlayGame() {
    if (!onPlayGame.empty()) onPlayGame.Invoke();
}
