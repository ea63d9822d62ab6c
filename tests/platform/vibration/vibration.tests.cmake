game_test(platform_vibration_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/vibration_test.cpp)
