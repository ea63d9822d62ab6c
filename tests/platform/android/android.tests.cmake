game_test(platform_android_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/android_test.cpp)
