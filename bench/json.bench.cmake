game_bench(json_bench DEPS platform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/json_bench.cpp)
