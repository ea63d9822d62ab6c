game_test(screens_tests DEPS screens test_ads_support SOURCES
  ${GAME_TEST_DIR}/handle_ads_message_test.cpp
)
