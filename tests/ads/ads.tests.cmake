game_test(ads_tests DEPS screens test_ads_support SOURCES
  ${GAME_TEST_DIR}/interstitial_test.cpp
  ${GAME_TEST_DIR}/rewarded_test.cpp
  ${GAME_TEST_DIR}/placement_config_test.cpp
  ${GAME_TEST_DIR}/resume_test.cpp
  ${GAME_TEST_DIR}/banner_cover_test.cpp
  ${GAME_TEST_DIR}/types_test.cpp
)
