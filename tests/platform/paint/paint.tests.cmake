game_test(platform_paint_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/paint_raster_test.cpp
  ${GAME_TEST_DIR}/average_color_test.cpp
  ${GAME_TEST_DIR}/paint_manager_test.cpp
  ${GAME_TEST_DIR}/stroke_look_test.cpp)
