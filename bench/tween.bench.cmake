game_bench(tween_bench DEPS platform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween_bench.cpp)
