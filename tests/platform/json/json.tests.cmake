game_test(platform_json_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/json_test.cpp)
