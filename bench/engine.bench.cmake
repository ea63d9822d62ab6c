game_bench(engine_bench DEPS platform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp)
