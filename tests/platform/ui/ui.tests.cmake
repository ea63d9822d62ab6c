game_test(platform_ui_tests DEPS platform test_screenshots SOURCES
  ${GAME_TEST_DIR}/rect_transform_test.cpp
  ${GAME_TEST_DIR}/raycast_test.cpp
  ${GAME_TEST_DIR}/widgets_test.cpp
  ${GAME_TEST_DIR}/screenshot_test.cpp
  ${GAME_TEST_DIR}/text_test.cpp
  ${GAME_TEST_DIR}/text_sprite_test.cpp)
