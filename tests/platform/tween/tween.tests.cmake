game_test(platform_tween_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/ease_test.cpp
  ${GAME_TEST_DIR}/tween_test.cpp
  ${GAME_TEST_DIR}/ui_tween_test.cpp)
