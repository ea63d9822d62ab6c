game_test(screens_tests DEPS screens test_ads_support SOURCES
  ${CMAKE_SOURCE_DIR}/app/GameScenes.cpp
  ${CMAKE_SOURCE_DIR}/app/autoplay/AutoPlayer.cpp
  ${GAME_TEST_DIR}/screens/home_test.cpp
  ${GAME_TEST_DIR}/screens/complete_test.cpp
  ${GAME_TEST_DIR}/screens/shop_test.cpp)
game_test(screens_badge_tests DEPS screens SOURCES ${GAME_TEST_DIR}/screens/title_badge_test.cpp)
