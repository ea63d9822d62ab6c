/*
 * Loads the order text of a stage from JSON, fills the shared list of client pictures and puts
 * icon names into order texts.
 */
#include "gameplay/stages/StageData.h"

#include "gameplay/lines/Utilities.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/json.h"

using namespace Engine;

std::shared_ptr<Sprite> StageData::ClientAva() const { return Utilities::GetRandomElement(_allClients); }

void StageData::OnEnable() { _allClients = Resources::LoadAll<Sprite>("Clients"); }

std::string StageData::WithOrderIcon(const std::string& orderText, int displayId) {
    static const std::string placeholder = "{order_icon}";
    // Icon names count from 0 while contents count from 1: content 12 uses orderIcon_11.
    const std::string icon = Format("orderIcon_{0}", displayId - 1);
    std::string out = orderText;
    // The search goes on behind the inserted name, so replaced text is not scanned again.
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + icon.size()))
        out.replace(at, placeholder.size(), icon);
    return out;
}

std::shared_ptr<StageData> StageData::FromJsonText(const std::string& text, const std::string& path) {
    std::string error;
    auto json = JsonUtil::Parse(text, &error);
    if (!json || !json->is_object()) {
        Debug::LogError("StageData: " + path + " is not a JSON object" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    auto data = std::make_shared<StageData>();
    // The order text is required and its absence rejects the asset, whereas a missing clientAva is
    // accepted below.
    if (!json->contains("orderText") || !(*json)["orderText"].is_string()) {
        Debug::LogError("StageData: " + path + " has no orderText");
        return nullptr;
    }
    data->_orderText = (*json)["orderText"].get<std::string>();
    const std::string ava = JsonUtil::GetString(*json, "clientAva", "");
    if (!ava.empty()) data->_clientAva = Resources::Load<Sprite>(ava);
    // Called by hand once the text is accepted, so a rejected file leaves the shared picture list
    // as it was.
    data->OnEnable();
    return data;
}
