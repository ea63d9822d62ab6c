list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/GameScenes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/AutoPlayer.cpp
)
