#pragma once
// The simulated Firebase's shared state (inside platform/sdk only).
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/firebase_sdk.h"
#include "platform/json.h"

namespace Engine::Sdk::detail {

struct FirebaseState {
    std::mutex mutex;
    FirebaseSimSettings settings;  // main thread only
    std::vector<LoggedEvent> events;
    std::vector<std::string> crashLog;
    std::vector<std::pair<std::string, std::string>> customKeys;
    std::vector<std::pair<std::string, std::string>> userProperties;
    int dependencyChecks = 0;
    int fetches = 0;
    std::optional<double> lastFetchExpiration;
    // Remote config: in-app defaults, the last fetched and the active values.
    std::vector<std::pair<std::string, std::string>> defaults;
    std::optional<std::vector<std::pair<std::string, std::string>>> fetched;
    std::vector<std::pair<std::string, std::string>> active;
    std::map<SubscriptionId, FirebaseMessaging::TokenHandler> tokenHandlers;
    SubscriptionId nextTokenHandler = 0;
    std::string installationId;
    std::string messagingToken;
    uint64_t generation = 0;  // bumped by Reset: callbacks of an earlier world do nothing
};

FirebaseState& State();
// Appends an analytics event to the file and the in-memory record.
void RecordEvent(const std::string& name, std::vector<Parameter> parameters);
Json ParameterValue(const Parameter& p);
// A device token of the simulated services: random-looking, the same for the same run seed.
std::string MakeToken(uint32_t salt, size_t length);

}  // namespace Engine::Sdk::detail
