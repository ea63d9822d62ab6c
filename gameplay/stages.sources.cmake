list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/GameDatabase.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PalettePicker.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SegmentFillTexture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SegmentFillTextureEvent.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageBuilder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageConfig.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageData.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageFormat.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageObject.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StageResources.cpp
)
