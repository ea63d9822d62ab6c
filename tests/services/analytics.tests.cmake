game_test(services_analytics_tests DEPS services SOURCES
  ${GAME_TEST_DIR}/firebase_manager_test.cpp
  ${GAME_TEST_DIR}/remote_config_test.cpp
  ${GAME_TEST_DIR}/attribution_test.cpp
  ${GAME_TEST_DIR}/analytics_run_test.cpp)
