/*
 * Compile-time values on a class that needs no instance.
 */
#pragma once
// Constants shared by the gameplay code; every user copies the value.
#include <cstdint>

class Const {
public:
    static constexpr int MaxStageId = 45;
    // PaintableObject multiplies its authored share by this, so a share of 0.5 gives 5.475.
    static constexpr float DefaultCamSize = 10.95f;
    static constexpr float DefaultSegmentPaintSize = 0.6f;
    static constexpr int64_t DefaultVibrate = 150;
    // The name DotsLinePath gives to each fresh guide layer, at the start and after an undo.
    static constexpr const char* PaintLayer = "layer";
    static constexpr const char* DefaultTexture = "Texture_00";
    static constexpr const char* DefaultPencil = "Pencil_00";
    static constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";
    static constexpr const char* STAGE_DATA_PATH = "StageData";
    static constexpr const char* storyIdAndStageIdSplitChar = "_";
    static constexpr const char* FbParam_StageId = "stage_id";
    static constexpr const char* FbParam_Item = "item_id";
};
