#pragma once
// Registers the stage content as application resources: every file of "StagePrefabs" becomes
// the prefab "StagePrefabs/Stage_{N}", read, validated and prepared the first time it is loaded
// (only the stage being played costs anything at launch). A stage that fails validation is
// logged when it is loaded and answers nothing. "StageDatas/..." load as StageData. Safe to call
// again: the folder is listed anew.
void RegisterStageResources();
