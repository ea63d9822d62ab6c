#pragma once
// The application's run-time switches from the remote configuration service, read once per
// launch. Each getter answers the fetched value once this launch's fetch has succeeded;
// before that, or after a failed fetch, the cached value (when the cache is on and holds the
// key), otherwise the caller's default. The outcome of the fetch is published to listeners.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "services/TriStateFlag.h"

class FirebaseRemoteConfigHelper : public Engine::Component {
public:
    enum class CacheSetting { No = 0, Yes = 1 };
    using FetchListener = std::function<void(Engine::Object* sender, bool success)>;

    CacheSetting _cacheConfig = CacheSetting::No;
    bool showFirebaseInstanceId = false;
    // The installation token; empty until obtained, and when the request fails. Never logged.
    std::optional<std::string> firebaseInstanceId;

    static Engine::Ref<FirebaseRemoteConfigHelper> _instance;
    static TriStateFlag initSuccess;
    static Engine::Action<Engine::Object*, bool> onFetchComplete;

    // The kept instance; when there is none, a new persistent object with the component.
    static FirebaseRemoteConfigHelper* instance();
    static bool HasInitialized(bool logError);

    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // The same with no default: empty where the caller's default would apply.
    static std::optional<std::string> GetString(const std::string& key, std::nullopt_t);
    static Engine::Sdk::ConfigValue GetConfig(const std::string& key);
    static Engine::Sdk::FirebaseRemoteConfig* GetFirebaseInstance();

    static void CheckAndHandleFetchConfig(FetchListener listener);
    static std::optional<std::string> GetFirebaseInstallationId();
    static void FetchData();
    static void SetDefaultValues();

    void Awake() override;

private:
    static void OnFirebaseOutcome(Engine::Ref<FirebaseRemoteConfigHelper> self, bool ready);
    static void PublishOutcome(bool success);
    static void OnFetchCompleted(const std::optional<Engine::Sdk::TaskOutcome<bool>>& activation);
    static void ReportFetchError(std::exception_ptr error);
    Engine::Routine InitializationRoad();
    Engine::Routine FetchRoutine();
};
