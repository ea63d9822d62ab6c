game_bench(window_bench DEPS runner platform_sdl PkgConfig::SDL2 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/window_bench.cpp)
