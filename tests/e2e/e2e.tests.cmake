game_test(e2e_tests DEPS runner test_screenshots test_ads_support SOURCES
  ${GAME_TEST_DIR}/autoplay_test.cpp
  ${GAME_TEST_DIR}/launch_test.cpp
  ${GAME_TEST_DIR}/ads_autoplay_test.cpp
  ${GAME_TEST_DIR}/screen_fit_test.cpp
  ${GAME_TEST_DIR}/default_device_test.cpp)

game_test(e2e_ads_soak_tests DEPS runner SOURCES ${GAME_TEST_DIR}/ads_soak_test.cpp)
