game_test(gameplay_gamescreen_tests DEPS runner test_ads_support SOURCES
  ${GAME_TEST_DIR}/gamescreen/screen_test.cpp
  ${GAME_TEST_DIR}/gamescreen/controls_test.cpp
  ${GAME_TEST_DIR}/gamescreen/ads_wrapper_test.cpp
  ${GAME_TEST_DIR}/gamescreen/closeup_test.cpp)
