game_bench(render_bench DEPS runner platform_sdl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
