#include "gameplay/gamescreen/GameplayHooks.h"

Engine::Action<>* GameplayHooks::MainLoadingOnComplete() {
    return mainLoadingOnComplete ? mainLoadingOnComplete() : nullptr;
}

void GameplayHooks::ShowOkPopup(const std::string& text, std::function<void()> onOk) {
    if (showOkPopup) {
        showOkPopup(text, std::move(onOk));
        return;
    }
    Engine::Debug::LogWarning("GameplayHooks: no popup screen for \"" + text + "\"");
}

void GameplayHooks::Clear() {
    mainLoadingOnComplete = nullptr;
    showOkPopup = nullptr;
}
