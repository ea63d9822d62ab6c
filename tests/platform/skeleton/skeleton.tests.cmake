game_test(platform_skeleton_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/skeleton_test.cpp
  ${GAME_TEST_DIR}/skeleton_asset_test.cpp
  ${GAME_TEST_DIR}/skeleton_component_test.cpp)
