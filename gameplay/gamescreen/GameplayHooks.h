#pragma once
// The calls the gameplay makes up to the layers above it: the start-up loading bar and the
// popup screen. Those layers fill the hooks in when they are set up; a hook left empty answers
// "nothing there".
#include <functional>
#include <string>

#include "platform/engine.h"

class GameplayHooks {
public:
    // The start-up loading bar's completion event, or null when there is no bar.
    static inline std::function<Engine::Action<>*()> mainLoadingOnComplete;
    // An OK popup with `text`; `onOk` runs when it is confirmed.
    static inline std::function<void(const std::string& text, std::function<void()> onOk)> showOkPopup;

    static Engine::Action<>* MainLoadingOnComplete();
    static void ShowOkPopup(const std::string& text, std::function<void()> onOk);

    // Empties every hook (a fresh world).
    static void Clear();
};
