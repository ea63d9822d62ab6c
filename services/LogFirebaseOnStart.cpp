/*
 * Start sends eventName once, as a screen view or as an event.
 */
#include "services/LogFirebaseOnStart.h"

#include "services/FirebaseManager.h"

void LogFirebaseOnStart::Start() {
    if (m_Type == Type::ScreenName)
        FirebaseManager::LogScreenView(eventName, screenClass);
    else
        FirebaseManager::LogEvent(eventName);
}
