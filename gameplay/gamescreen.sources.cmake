list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/CmFollowFinger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GameplayController.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GameplayHooks.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PencilFollowFinger.cpp
)
