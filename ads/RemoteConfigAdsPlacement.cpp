/*
 * Turns the remote placement JSON into a table keyed by placement and lets the ads manager consult
 * it through two rules. Start waits for the remote config fetch, SetUp parses the text and adds
 * the rules, and Publish then stores the result and tells the listeners. The published result is
 * that of the fetch, not of the parse, so true does not prove that rules are in place.
 */
#include "ads/RemoteConfigAdsPlacement.h"

#include "ads/AdsManager.h"
#include "platform/format.h"
#include "platform/json.h"
#include "services/FirebaseRemoteConfigHelper.h"

using namespace Engine;

Ref<RemoteConfigAdsPlacement> RemoteConfigAdsPlacement::instance;

namespace {
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        RemoteConfigAdsPlacement::instance = nullptr;
        RemoteConfigAdsPlacement::OnRemoteConfigFetchCompleted.Clear();
        RemoteConfigAdsPlacement::initSuccess.Reset();
    });
    return true;
}();
}  // namespace
Action<bool> RemoteConfigAdsPlacement::OnRemoteConfigFetchCompleted;
TriStateFlag RemoteConfigAdsPlacement::initSuccess;

// Converts the numbers on the first call and keeps the list, so a later change to `priority` has
// no effect. No `priority` gives no list, whereas an empty array gives an empty list.
const std::optional<std::vector<CustomMediation::AD_NETWORK>>& RemoteConfigAdsPlacementData::GetAdNetworkPriority() {
    if (!_built) {
        _built = true;
        if (priority) {
            adNetworkPriority.emplace();
            for (int32_t n : *priority) adNetworkPriority->push_back(static_cast<CustomMediation::AD_NETWORK>(n));
        }
    }
    return adNetworkPriority;
}

std::string RemoteConfigAdsPlacementData::ToString() const {
    std::string list = "null";
    if (priority) {
        list = "[";
        for (size_t i = 0; i < priority->size(); ++i) {
            if (i) list += ',';
            list += std::to_string((*priority)[i]);
        }
        list += "]";
    }
    return Format("{0}: show:{1}, priority:{2}", placementID, show, list);
}

std::string RemoteConfigAdsNetworkData::ToString() const {
    return Format("{0}, {1}", CustomMediation::ToString(adNetwork), enable);
}

// Once a result is stored, success or failure, the listener is answered inside this call; before
// that it waits for Publish.
void RemoteConfigAdsPlacement::CheckAndHandleFetchConfig(Listener listener) {
    if (initSuccess.HasValue()) {
        if (listener) listener(HasInitialized(true));
        return;
    }
    OnRemoteConfigFetchCompleted += std::move(listener);
}

bool RemoteConfigAdsPlacement::HasInitialized(bool logError) {
    const bool ok = initSuccess.Value();
    if (!ok && logError) Debug::Log("Remote config for ads manager has not initialized successfully.");
    return ok;
}

void RemoteConfigAdsPlacement::Awake() {
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void RemoteConfigAdsPlacement::Start() {
    // Keeps a duplicate rejected in Awake from adding the rules a second time.
    if (instance.get() != this) return;
    Ref<RemoteConfigAdsPlacement> self = this;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](Object*, bool isSuccess) {
        // If the component is gone when the fetch ends, no rules are added, but waiting listeners
        // still get their answer.
        if (RemoteConfigAdsPlacement* me = self.get())
            me->SetUp(isSuccess);
        else
            Publish(isSuccess);
    });
}

void RemoteConfigAdsPlacement::Publish(bool isSuccess) {
    // Stored before the listeners run, so one that asks HasInitialized or registers another
    // listener already finds the result.
    initSuccess.Set(isSuccess);
    OnRemoteConfigFetchCompleted(isSuccess);
}

void RemoteConfigAdsPlacement::SetUp(bool isSuccess) {
    // Read whatever isSuccess says: a failed fetch does not stop a text that is available from
    // being used.
    const std::optional<std::string> text = FirebaseRemoteConfigHelper::GetString(adsPlacementConfigKey, std::nullopt);
    if (!text || text->empty()) {
        Debug::LogError("RemoteConfigAdsPlacement: ads_placement_config is null");
    } else if (Parse(*text)) {
        // The rules need the manager; development builds create it only later, so make it here.
        AdsManager* manager = AdsManager::Instance();
        Ref<RemoteConfigAdsPlacement> self = this;
        // Both rules outlive this component in the manager. Once it is destroyed they answer "not
        // hidden" and "no list" instead of touching it. As the last rule added answers, they also
        // override rules added earlier, even when they have no list to give.
        manager->configPlacementHideAds += [self](AdPlacement::Type p) { return self && self->CheckHideAds(p); };
        manager->configPlacementAdsNetworkPriority +=
            [self](AdPlacement::Type p) -> std::optional<AdsManager::NetworkList> {
            if (!self) return std::nullopt;
            return self->GetAdsNetworkPriority(p);
        };
    }
    // Comes after the rules are added, so listeners can already rely on them, and also runs when
    // the text was missing or rejected.
    Publish(isSuccess);
}

// Returns false when the document as a whole is unusable, leaving configData as it was. Bad
// records are only skipped, so true can also mean an empty table.
bool RemoteConfigAdsPlacement::Parse(const std::string& text) {
    std::string error;
    const std::optional<Json> doc = JsonUtil::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        Debug::LogError("RemoteConfigAdsPlacement: " + adsPlacementConfigKey +
                        " is not a JSON object; no placement rules");
        return false;
    }
    // An empty object must leave here, since std::prev below needs at least one member.
    if (doc->empty()) {
        Debug::LogError("RemoteConfigAdsPlacement: " + adsPlacementConfigKey + " has no members; no placement rules");
        return false;
    }
    // Only the last member's array is read.
    const Json& records = std::prev(doc->end()).value();
    if (!records.is_array()) {
        Debug::LogError("RemoteConfigAdsPlacement: the last member of " + adsPlacementConfigKey +
                        " is not an array; no placement rules");
        return false;
    }
    std::map<std::string, RemoteConfigAdsPlacementData> table;
    for (const Json& r : records) {
        if (!r.is_object() || !r.contains("placementID") || !r["placementID"].is_number_integer()) {
            Debug::LogError("RemoteConfigAdsPlacement: a record without a whole \"placementID\" is skipped: " +
                            JsonUtil::Dump(r));
            continue;
        }
        RemoteConfigAdsPlacementData data;
        data.placementID = static_cast<int32_t>(r["placementID"].get<int64_t>());
        // Lookups use placement.ToString(), so this text must match it exactly.
        const std::string key = std::to_string(data.placementID);
        // The first record wins: if placement 7 is listed with show true and then false, it stays
        // visible.
        if (table.count(key)) {
            Debug::LogError(
                Format("RemoteConfigAdsPlacement: placement {0} is listed twice; the later record is skipped", key));
            continue;
        }
        // A missing or non-boolean "show" counts as false and hides the placement, while a
        // placement with no record at all is not hidden.
        data.show = r.contains("show") && r["show"].is_boolean() && r["show"].get<bool>();
        data.timeBetweenShow = JsonUtil::GetFloat(r, "timeBetweenShow", 0.0f);
        if (r.contains("priority") && r["priority"].is_array()) {
            std::vector<int32_t> list;
            // One bad entry drops the whole list: [5, 3] is kept as AppLovinMAX then GoogleAdmob,
            // but [5, "3"] leaves `priority` unset. The record itself is still stored with its
            // "show" value.
            bool whole = true;
            for (const Json& n : r["priority"]) {
                if (!n.is_number_integer()) {
                    whole = false;
                    break;
                }
                list.push_back(static_cast<int32_t>(n.get<int64_t>()));
            }
            if (whole)
                data.priority = std::move(list);
            else
                Debug::LogError(Format(
                    "RemoteConfigAdsPlacement: placement {0} has a \"priority\" that is not a list of network numbers; "
                    "the default network order applies",
                    key));
        } else {
            Debug::LogError(Format(
                "RemoteConfigAdsPlacement: placement {0} has no \"priority\"; the default network order applies", key));
        }
        table.emplace(key, std::move(data));
    }
    // Replaced in one step after the loop, so the rules never see a half-built table.
    configData = std::move(table);
    return true;
}

// The pointer leads into configData and is valid only until the next successful Parse. Null means
// either no table yet or no record for the placement.
RemoteConfigAdsPlacementData* RemoteConfigAdsPlacement::GetPlacementConfigData(AdPlacement::Type placement) {
    if (configData) {
        auto it = configData->find(placement.ToString());
        if (it != configData->end()) return &it->second;
    }
    Debug::LogError(Format("Config for placement {0} not found", placement.ToString()));
    return nullptr;
}

bool RemoteConfigAdsPlacement::CheckHideAds(AdPlacement::Type placement) {
    RemoteConfigAdsPlacementData* data = GetPlacementConfigData(placement);
    // Without a record the placement is allowed; hiding takes a record whose show is false.
    return data && !data->show;
}

std::optional<std::vector<CustomMediation::AD_NETWORK>> RemoteConfigAdsPlacement::GetAdsNetworkPriority(
    AdPlacement::Type placement) {
    RemoteConfigAdsPlacementData* data = GetPlacementConfigData(placement);
    if (!data) {
        Debug::LogError(
            Format("Config for placement {0} not found. Check Firebase remote config.", placement.ToString()));
        return std::nullopt;
    }
    // May still hold no list, when the record had no usable "priority"; the manager then takes its
    // default order.
    return data->GetAdNetworkPriority();
}
