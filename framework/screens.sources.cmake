list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/Tweener.cpp
)
