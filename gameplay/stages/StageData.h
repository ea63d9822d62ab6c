#pragma once
// The data asset of one stage ("StageDatas/Stage_{N}", JSON {"orderText", "clientAva"}): the
// client's order text, which may hold "{order_icon}", and the pictures of all clients.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

class StageData {
public:
    std::shared_ptr<Engine::Sprite> _clientAva;  // nothing reads it
    std::string _orderText;
    // Every sprite of the resource folder "Clients", shared by all stage data assets.
    static inline std::vector<std::shared_ptr<Engine::Sprite>> _allClients;

    const std::string& OrderText() const { return _orderText; }
    // A client picture chosen at random from _allClients (not _clientAva).
    std::shared_ptr<Engine::Sprite> ClientAva() const;

    // Refills _allClients from "Clients"; runs whenever an asset is loaded.
    void OnEnable();

    // The order text with every "{order_icon}" replaced by the icon name of stage content
    // `displayId` ("orderIcon_{displayId - 1}").
    static std::string WithOrderIcon(const std::string& orderText, int displayId);

    // The loader of "StageDatas/..." resources (JSON files); registered by RegisterStageResources.
    static std::shared_ptr<StageData> FromJsonText(const std::string& text, const std::string& path);
};
