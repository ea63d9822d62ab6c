game_test(platform_bezier_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/bezier_path_test.cpp
  ${GAME_TEST_DIR}/bezier_component_test.cpp)
