game_test(screens_tests DEPS screens SOURCES
  ${GAME_TEST_DIR}/popup_setting_test.cpp)
game_test(screens_startup_tests DEPS screens SOURCES
  ${GAME_TEST_DIR}/loading_bar_test.cpp)
game_test(screens_watchdog_tests DEPS screens SOURCES
  ${GAME_TEST_DIR}/watchdog_test.cpp)
game_test(screens_launch_tests DEPS runner test_ads_support SOURCES
  ${GAME_TEST_DIR}/startup_test.cpp)
game_test(screens_ads_message_tests DEPS screens test_ads_support SOURCES
  ${GAME_TEST_DIR}/handle_ads_message_test.cpp
)
game_test(screens_flow_tests DEPS runner test_ads_support SOURCES
  ${GAME_TEST_DIR}/home_test.cpp
  ${GAME_TEST_DIR}/complete_test.cpp
  ${GAME_TEST_DIR}/shop_test.cpp)
game_test(screens_badge_tests DEPS screens SOURCES ${GAME_TEST_DIR}/title_badge_test.cpp)
