list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/PaintSurface.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CmFollowPath.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DotsLinePath.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FuncHelper.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LinePath.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LinkCmBehavior.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PaintableObject.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Pattern.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilColor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilColorPrefabs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilControl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilFollowPath.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilPaint.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PraiseDisplay.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Utilities.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WorldSpacePaintObject.cpp
)
