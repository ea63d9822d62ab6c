game_bench(profile_bench DEPS services SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/profile_bench.cpp)
