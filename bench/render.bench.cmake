game_bench(render_bench DEPS platform_sdl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
