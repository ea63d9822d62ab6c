game_test(platform_sdk_tests DEPS platform_sdk SOURCES
  ${GAME_TEST_DIR}/sdk_thread_test.cpp
  ${GAME_TEST_DIR}/firebase_sim_test.cpp
  ${GAME_TEST_DIR}/mediation_sim_test.cpp
  ${GAME_TEST_DIR}/device_profile_test.cpp)
