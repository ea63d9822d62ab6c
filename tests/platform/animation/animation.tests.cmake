game_test(platform_animation_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/animation_test.cpp
  ${GAME_TEST_DIR}/ui_animation_test.cpp)
