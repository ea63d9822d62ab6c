game_test(services_profile_tests DEPS services SOURCES
  ${GAME_TEST_DIR}/user_test.cpp
  ${GAME_TEST_DIR}/user_title_test.cpp
  ${GAME_TEST_DIR}/user_setting_test.cpp
  ${GAME_TEST_DIR}/audio_manager_test.cpp
  ${GAME_TEST_DIR}/audio_widgets_test.cpp)
