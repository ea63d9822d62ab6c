/*
 * Brings the remote settings in through one chain: Awake waits for the outcome of FirebaseManager,
 * InitializationRoad obtains the installation token and sets the defaults, and FetchRoutine
 * fetches and then activates. PublishOutcome ends the chain by setting initSuccess and calling the
 * listeners in onFetchComplete. The getters share ReadValue, which looks at initSuccess on each
 * read, so the same key can answer differently before and after the fetch. SDK callbacks hand
 * their results to the waiting coroutines through shared state guarded by atomic flags.
 */
#include "services/FirebaseRemoteConfigHelper.h"

#include <memory>
#include <stdexcept>

#include "platform/format.h"
#include "services/CacheRemoteConfig.h"
#include "services/DefaultConfigValue.h"
#include "services/FirebaseManager.h"

using namespace Engine;
using Korvalen::FirebaseManagerNS::CacheConfigValue;
using Korvalen::FirebaseManagerNS::CacheRemoteConfig;

Ref<FirebaseRemoteConfigHelper> FirebaseRemoteConfigHelper::_instance;
TriStateFlag FirebaseRemoteConfigHelper::initSuccess;
Action<Object*, bool> FirebaseRemoteConfigHelper::onFetchComplete;

namespace {
// The bool exists so that its initializer registers the hook at static initialization. Without the
// hook, a restarted engine world would begin with the old outcome and the old listeners.
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        FirebaseRemoteConfigHelper::_instance = nullptr;
        FirebaseRemoteConfigHelper::initSuccess.Reset();
        FirebaseRemoteConfigHelper::onFetchComplete.Clear();
    });
    return true;
}();

// Twelve hours in seconds, 43200.
constexpr double kReleaseCacheExpiration = 12.0 * 60.0 * 60.0;

// The getters' precedence: the service's value once the fetch has succeeded, else the cached
// value when the cache is on and holds the key, else the caller's default. A value that does
// not read as the asked kind answers the default.
template <class T, class FromService, class FromCache>
std::optional<T> ReadValue(const std::string& key, FromService fromService, FromCache fromCache) {
    // A conversion that fails ends the search: a service value that does not parse leads to the
    // caller's default, and the cache is not tried. Only FormatException is handled here; other
    // exceptions reach the caller.
    try {
        if (FirebaseRemoteConfigHelper::HasInitialized(true))
            return fromService(FirebaseRemoteConfigHelper::GetConfig(key));
        // Until the fetch has succeeded a read goes through instance(), so a getter call can
        // itself create the component.
        FirebaseRemoteConfigHelper* kept = FirebaseRemoteConfigHelper::instance();
        if (kept && kept->_cacheConfig == FirebaseRemoteConfigHelper::CacheSetting::Yes)
            if (const CacheConfigValue* cached = CacheRemoteConfig::GetConfig(key)) return fromCache(*cached);
    } catch (const Sdk::FormatException& e) {
        Debug::LogWarning(e.what());
    }
    return std::nullopt;
}
}  // namespace

FirebaseRemoteConfigHelper* FirebaseRemoteConfigHelper::instance() {
    if (FirebaseRemoteConfigHelper* kept = _instance.get()) return kept;
    Debug::LogWarning("No FirebaseRemoteConfigHelper instance found, new instance will be created.");
    GameObject* go = GameObject::Create("FirebaseRemoteConfigHelper Temp");
    Object::DontDestroyOnLoad(go);
    go->AddComponent<FirebaseRemoteConfigHelper>();
    // Awake stores the component in _instance, so this relies on Awake running within
    // AddComponent.
    return _instance.get();
}

bool FirebaseRemoteConfigHelper::HasInitialized(bool logError) {
    const bool ok = initSuccess.Value();
    if (!ok && logError) Debug::Log("Firebase Remote has not initialized successfully.");
    return ok;
}

int FirebaseRemoteConfigHelper::GetInt(const std::string& key, int defaultValue) {
    // Keeps the low 32 bits of the 64-bit value instead of clamping: 4294967297 becomes 1 and
    // 2147483648 becomes -2147483648.
    auto low32 = [](int64_t v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
    return ReadValue<int>(
               key, [&](const Sdk::ConfigValue& v) { return low32(v.LongValue()); },
               [&](const CacheConfigValue& v) { return low32(v.LongValue()); })
        .value_or(defaultValue);
}

float FirebaseRemoteConfigHelper::GetFloat(const std::string& key, float defaultValue) {
    return ReadValue<float>(
               key, [](const Sdk::ConfigValue& v) { return static_cast<float>(v.DoubleValue()); },
               [](const CacheConfigValue& v) { return static_cast<float>(v.DoubleValue()); })
        .value_or(defaultValue);
}

bool FirebaseRemoteConfigHelper::GetBool(const std::string& key, bool defaultValue) {
    return ReadValue<bool>(
               key, [](const Sdk::ConfigValue& v) { return v.BooleanValue(); },
               [](const CacheConfigValue& v) { return v.BooleanValue(); })
        .value_or(defaultValue);
}

std::string FirebaseRemoteConfigHelper::GetString(const std::string& key, const std::string& defaultValue) {
    return GetString(key, std::nullopt).value_or(defaultValue);
}

std::optional<std::string> FirebaseRemoteConfigHelper::GetString(const std::string& key, std::nullopt_t) {
    return ReadValue<std::string>(
        key, [](const Sdk::ConfigValue& v) { return v.StringValue(); },
        [](const CacheConfigValue& v) { return v.Data; });
}

Sdk::ConfigValue FirebaseRemoteConfigHelper::GetConfig(const std::string& key) {
    return GetFirebaseInstance()->GetValue(key);
}

Sdk::FirebaseRemoteConfig* FirebaseRemoteConfigHelper::GetFirebaseInstance() {
    return Sdk::FirebaseRemoteConfig::DefaultInstance();
}

void FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(FetchListener listener) {
    if (!listener) return;
    // A known outcome is answered at once, inside this call; otherwise the listener waits for
    // PublishOutcome. The sender is null on both paths.
    if (initSuccess.HasValue()) {
        listener(nullptr, HasInitialized(true));
        return;
    }
    onFetchComplete.Add(std::move(listener));
}

std::optional<std::string> FirebaseRemoteConfigHelper::GetFirebaseInstallationId() {
    // Called for its log line only: the token is returned whatever the fetch gave. Reading
    // _instance directly keeps this getter from creating a component.
    HasInitialized(true);
    FirebaseRemoteConfigHelper* kept = _instance.get();
    return kept ? kept->firebaseInstanceId : std::nullopt;
}

void FirebaseRemoteConfigHelper::FetchData() {
    if (!FirebaseManager::FirebaseReady()) return;
    FirebaseRemoteConfigHelper* owner = _instance ? _instance.get() : instance();
    if (owner) owner->StartCoroutine(owner->FetchRoutine());
}

// The service's in-app defaults are the shipped "DefaultConfigValue" asset, so a key that the
// fetch does not supply reads as the shipped value, not as the service's static 0 or false.
void FirebaseRemoteConfigHelper::SetDefaultValues() {
    std::vector<std::pair<std::string, Sdk::DefaultValue>> defaults;
    // A missing asset leaves the list empty. The values are passed as text, whatever kind a getter
    // later asks for.
    if (auto asset = Korvalen::FirebaseManagerNS::DefaultConfigValue::Load("DefaultConfigValue"))
        for (const CacheConfigValue& v : asset->configValues) defaults.emplace_back(v.Key, v.Data);
    GetFirebaseInstance()->SetDefaultsAsync(defaults);
}

void FirebaseRemoteConfigHelper::Awake() {
    // The first component wins; a second one removes its whole game object and leaves the shared
    // state untouched.
    if (_instance && _instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
    const std::optional<bool> ready = FirebaseManager::firebaseReady.Get();
    if (!ready) {
        // The callback holds a Ref, not a bare this, so that OnFirebaseOutcome can tell whether
        // the component still exists when the outcome arrives.
        Ref<FirebaseRemoteConfigHelper> self(this);
        FirebaseManager::handleOnReady.Add([self](Object*, bool ok) { OnFirebaseOutcome(self, ok); });
        return;
    }
    OnFirebaseOutcome(Ref<FirebaseRemoteConfigHelper>(this), *ready);
}

void FirebaseRemoteConfigHelper::OnFirebaseOutcome(Ref<FirebaseRemoteConfigHelper> self, bool ready) {
    if (ready && self) {
        self->StartCoroutine(self->InitializationRoad());
        return;
    }
    // Without readiness or a living component no fetch can start, so failure is published and the
    // waiting listeners get their answer.
    PublishOutcome(false);
}

void FirebaseRemoteConfigHelper::PublishOutcome(bool success) {
    // The flag is set before the listeners run, so a getter called inside a listener already sees
    // the outcome, and a listener added from there is answered at once.
    initSuccess.Set(success);
    onFetchComplete.Invoke(nullptr, success);
}

Routine FirebaseRemoteConfigHelper::InitializationRoad() {
    // Written on the SDK thread before `done`, read here after it.
    struct TokenRequest {
        std::atomic<bool> done{false};
        std::optional<std::string> token;
    };
    // Shared ownership lets the SDK callback write even if the coroutine is gone by then. The raw
    // pointer in the wait below stays valid because the coroutine frame also holds the request.
    auto request = std::make_shared<TokenRequest>();
    Sdk::FirebaseInstallations::DefaultInstance()->GetTokenAsync(
        false, [request](const Sdk::TaskOutcome<std::string>& t) {
            if (t.IsCompletedSuccessfully()) request->token = t.result;
            request->done.store(true, std::memory_order_release);
        });
    co_await WaitUntil([p = request.get()] { return p->done.load(std::memory_order_acquire); });
    firebaseInstanceId = request->token;

    if (FirebaseManager::FirebaseReady()) {
        Debug::Log(Format("Firebase ready: {0}", FirebaseManager::FirebaseReady()));
        SetDefaultValues();
    }
    // Added before FetchData so that the cache listener is in place when the outcome is published.
    if (_cacheConfig == CacheSetting::Yes) onFetchComplete.Add(&CacheRemoteConfig::OnFetchRemoteConfig);
    FetchData();
}

Routine FirebaseRemoteConfigHelper::FetchRoutine() {
    Debug::Log("Fetching data...");
    // With zero, no earlier fetch counts as recent enough to reuse, so a debug build asks the
    // service each time.
    const double expiration = Debug::isDebugBuild() ? 0.0 : kReleaseCacheExpiration;

    // Each result is written on the SDK thread before its flag, and read here after it.
    struct Fetch {
        std::atomic<bool> fetched{false};
        std::atomic<bool> activated{false};
        Sdk::TaskOutcome<Sdk::NoResult> fetch;
        Sdk::TaskOutcome<bool> activation;
    };
    auto state = std::make_shared<Fetch>();
    GetFirebaseInstance()->FetchAsync(expiration, [state](const Sdk::TaskOutcome<Sdk::NoResult>& t) {
        state->fetch = t;
        state->fetched.store(true, std::memory_order_release);
    });
    co_await WaitUntil([p = state.get()] { return p->fetched.load(std::memory_order_acquire); });
    // A cancelled task may carry no exception, so one is made here: ReportFetchError rethrows its
    // argument and must not get a null pointer.
    if (!state->fetch.IsCompletedSuccessfully()) {
        ReportFetchError(state->fetch.exception
                             ? state->fetch.exception
                             : std::make_exception_ptr(std::runtime_error("The fetch was cancelled")));
        OnFetchCompleted(std::nullopt);
        co_return;
    }

    // Fetched values are not served until they are activated, so success is published only after
    // this second step.
    GetFirebaseInstance()->ActivateAsync([state](const Sdk::TaskOutcome<bool>& t) {
        state->activation = t;
        state->activated.store(true, std::memory_order_release);
    });
    co_await WaitUntil([p = state.get()] { return p->activated.load(std::memory_order_acquire); });
    // An activation that faulted or was cancelled leaves the fetched values inactive: a failure.
    if (!state->activation.IsCompletedSuccessfully()) {
        ReportFetchError(state->activation.exception
                             ? state->activation.exception
                             : std::make_exception_ptr(std::runtime_error("The activation was cancelled")));
        OnFetchCompleted(std::nullopt);
        co_return;
    }
    OnFetchCompleted(state->activation);
}

void FirebaseRemoteConfigHelper::ReportFetchError(std::exception_ptr error) {
    try {
        // Rethrowing turns the stored pointer back into a typed exception. FirebaseException must
        // be caught before std::exception, its base, or the error code would be out of reach.
        std::rethrow_exception(error);
    } catch (const Sdk::FirebaseException& e) {
        Debug::LogWarning(e.what());
        const std::string warning = Format("Firebase Error: code {0}, {1}", e.ErrorCode(), std::string(e.what()));
        Debug::LogWarning(warning);
        // Code 1 is counted as an analytics event; other codes go to the crash reports as a
        // message and an exception.
        if (e.ErrorCode() == 1) {
            FirebaseManager::LogEvent("FirebaseRCH_Fetch_ErrorCode_1", "message", std::string(e.what()));
        } else {
            FirebaseManager::LogCrashlytics(warning);
            FirebaseManager::LogException(e, true);
        }
    } catch (const std::exception& e) {
        Debug::LogWarning(e.what());
        FirebaseManager::LogException(e, true);
    } catch (...) {
        Debug::LogWarning("Remote config fetch failed with an unknown error");
    }
}

void FirebaseRemoteConfigHelper::OnFetchCompleted(const std::optional<Sdk::TaskOutcome<bool>>& activation) {
    // Only the presence of an outcome counts. The bool inside it is not read, so an activation
    // that completed with false is still a success.
    const bool success = activation.has_value();
    Debug::Log(
        success ? "Fetch async done"
                : "Fetch async failed. Either because Firebase fetch failed or an exception was thrown in callbacks");
    PublishOutcome(success);
}
