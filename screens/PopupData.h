#pragma once
// The payload of the "Popup" screen: a title, a message, the button set and the two answers.
// The caller creates it; the popup screen keeps its own copy once it has been handed over.
#include <string>
#include <utility>

#include "framework/screens/Manager.h"

enum class PopupType { OK = 0, YES_NO = 1 };

struct PopupData {
    using PopupType = ::PopupType;

    std::string title = "NOTICE";
    std::string text;
    PopupType type = PopupType::OK;
    // Runs after an OK or YES answer (and a tap on the background of an OK dialog).
    Zarn::View::Manager::Callback onOk;
    // Runs after a NO answer or any other way of closing.
    Zarn::View::Manager::Callback onCancel;
    // Replacement labels: okText for the OK and YES buttons, cancelText for NO; empty keeps
    // the authored labels.
    std::string okText;
    std::string cancelText;

    PopupData() = default;
    PopupData(PopupType type, std::string text, Zarn::View::Manager::Callback onOk,
              Zarn::View::Manager::Callback onCancel)
        : text(std::move(text)), type(type), onOk(std::move(onOk)), onCancel(std::move(onCancel)) {}
    PopupData(PopupType type, std::string title, std::string text, Zarn::View::Manager::Callback onOk,
              Zarn::View::Manager::Callback onCancel)
        : title(std::move(title)),
          text(std::move(text)),
          type(type),
          onOk(std::move(onOk)),
          onCancel(std::move(onCancel)) {}

    void SetOkText(std::string label) { okText = std::move(label); }
    void SetCancelText(std::string label) { cancelText = std::move(label); }
};
