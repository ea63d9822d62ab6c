/*
 * Builds the resource path of a stage from its id and loads it.
 */
#include "gameplay/stages/GameDatabase.h"

#include "gameplay/lines/Const.h"

std::shared_ptr<StageData> GameDatabase::GetStageData(const std::string& id) {
    return LoadResource<StageData>(std::string(Const::STAGE_DATA_PATH) + "/stage_" + id);
}
