game_test(e2e_tests DEPS screens test_ads_support SOURCES
  ${CMAKE_SOURCE_DIR}/app/GameScenes.cpp
  ${CMAKE_SOURCE_DIR}/app/autoplay/AutoPlayer.cpp
  ${GAME_TEST_DIR}/autoplay_test.cpp)
