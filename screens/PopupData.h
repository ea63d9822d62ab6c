#pragma once
// The payload of the "Popup" screen: an OK or a Yes/No question with its callbacks.
#include <functional>
#include <string>

struct PopupData {
    enum class PopupType { OK = 0, YES_NO = 1 };

    PopupType type = PopupType::OK;
    std::string text;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};
