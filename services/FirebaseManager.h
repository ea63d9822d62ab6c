#pragma once
// The one gateway to the analytics SDK: starts it (the dependency check), publishes whether it
// is ready, and sends analytics events, screen views and crash-report entries. Events sent
// before it is ready are dropped. Development builds test every event name against the
// service's limits and can echo events to the console; the test never stops an event.
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "platform/format.h"
#include "services/TriStateFlag.h"

class FirebaseManager : public Engine::Component {
public:
    using ReadyListener = std::function<void(Engine::Object* sender, bool ready)>;

    bool logConsoleEditor = true;
    bool logConsolePlayerDebug = false;

    static Engine::Ref<FirebaseManager> _instance;
    static std::atomic<Engine::Sdk::FirebaseApp*> app;
    static TriStateFlag firebaseReady;
    static std::atomic<bool> hasReportedReadyError;
    static Engine::Action<Engine::Object*, bool> handleOnReady;
    static std::atomic<bool> isDebugBuild;

    // The kept instance; when there is none, instantiates the "FirebaseManager" resource.
    static FirebaseManager* instance();
    static bool FirebaseReady();
    static bool CheckInit();
    static void CheckWaitForReady(ReadyListener listener);

    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, int32_t value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Engine::Sdk::Parameter>& parameters);
    static void LogScreenView(const std::string& screenName, const std::string& screenClass);
    static void LogCrashlytics(const std::string& message);
    static void LogException(const std::exception& exception, bool logToConsole);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetUserProperties(const std::string& name, const std::string& property);
    static void LogGameEvent(const std::string& paramName, const std::string& value);
    static void CheckGooglePlayService();
    static void LogConsole(const std::string& name, const std::string& paramName, const Engine::FormatArg& value);
    static bool CheckEventNameValid(const std::string& eventName, const std::string& paramName,
                                    const std::string& value);

    // The "FirebaseManager" application resource: an object with this component.
    static void RegisterPrefab();

    void Awake() override;

private:
    Engine::Routine CheckDependencyRoutine();
};
