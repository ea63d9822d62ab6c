game_test(platform_render_tests DEPS platform test_screenshots SOURCES
  ${GAME_TEST_DIR}/camera_test.cpp
  ${GAME_TEST_DIR}/drawing_test.cpp
  ${GAME_TEST_DIR}/software_device_test.cpp)
