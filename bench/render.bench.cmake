game_bench(render_bench DEPS platform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
