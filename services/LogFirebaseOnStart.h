#pragma once
// Sends one analytics event or screen view, configured on its scene object, when it starts.
#include <string>

#include "platform/engine.h"

class LogFirebaseOnStart : public Engine::Component {
public:
    enum class Type { LogEvent = 0, ScreenName = 1 };

    std::string eventName = "Unset";
    Type m_Type = Type::LogEvent;
    std::string screenClass = "Main";

    void Start() override;
};
