game_test(platform_android_tests DEPS platform_sdk SOURCES
  ${GAME_TEST_DIR}/android_test.cpp)
