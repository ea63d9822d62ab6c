list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/core/GameEvent.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/MMEventManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/MMGameEvent.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/TypeName.cpp
)
