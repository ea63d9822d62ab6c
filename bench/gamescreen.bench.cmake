game_bench(gamescreen_bench DEPS screens SOURCES
  ${CMAKE_SOURCE_DIR}/app/GameScenes.cpp
  ${CMAKE_SOURCE_DIR}/app/autoplay/AutoPlayer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gamescreen_bench.cpp)
