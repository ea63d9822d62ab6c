game_bench(window_bench DEPS runner platform_sdl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/window_bench.cpp)
