/*
 * Loads stage data by id: "12" resolves to "/stage_12" under Const::STAGE_DATA_PATH.
 */
#include "gameplay/GameDatabase.h"

#include "gameplay/Const.h"

std::shared_ptr<StageData> GameDatabase::GetStageData(const std::string& id) {
    return LoadResource<StageData>(std::string(Const::STAGE_DATA_PATH) + "/stage_" + id);
}
