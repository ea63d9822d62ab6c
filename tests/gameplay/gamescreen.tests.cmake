game_test(gameplay_gamescreen_tests DEPS screens test_ads_support SOURCES
  ${CMAKE_SOURCE_DIR}/app/GameScenes.cpp
  ${CMAKE_SOURCE_DIR}/app/autoplay/AutoPlayer.cpp
  ${GAME_TEST_DIR}/gamescreen/screen_test.cpp
  ${GAME_TEST_DIR}/gamescreen/controls_test.cpp)
