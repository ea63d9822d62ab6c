#pragma once
// Registers the stage content as application resources: every file of "StagePrefabs" is read
// and validated, and each valid one becomes the prefab "StagePrefabs/Stage_{N}" (a stage that
// fails validation is logged and left out, so loading it answers nothing); "StageDatas/..."
// load as StageData. Safe to call again: the files are read anew.
void RegisterStageResources();
