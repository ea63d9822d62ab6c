game_bench(audio_bench DEPS runner platform_sdl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio_bench.cpp)
