game_test(platform_engine_tests DEPS platform SOURCES
  ${GAME_TEST_DIR}/lifecycle_test.cpp
  ${GAME_TEST_DIR}/scene_test.cpp
  ${GAME_TEST_DIR}/time_test.cpp
  ${GAME_TEST_DIR}/routine_test.cpp
  ${GAME_TEST_DIR}/prefs_test.cpp
  ${GAME_TEST_DIR}/services_test.cpp
  ${GAME_TEST_DIR}/format_test.cpp
  ${GAME_TEST_DIR}/upward_call_test.cpp)
