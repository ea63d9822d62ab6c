game_bench(gamescreen_bench DEPS runner platform_sdl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gamescreen_bench.cpp)
