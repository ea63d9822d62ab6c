game_test(platform_audio_tests DEPS platform PkgConfig::SDL2 SOURCES
  ${GAME_TEST_DIR}/audio_source_test.cpp
  ${GAME_TEST_DIR}/audio_mixer_test.cpp
  ${GAME_TEST_DIR}/audio_stream_test.cpp)
