game_test(ads_tests DEPS ads test_ads_support SOURCES
  ${GAME_TEST_DIR}/interstitial_test.cpp
  ${GAME_TEST_DIR}/rewarded_test.cpp
  ${GAME_TEST_DIR}/placement_config_test.cpp
  ${GAME_TEST_DIR}/resume_test.cpp
  ${GAME_TEST_DIR}/banner_cover_test.cpp
  ${GAME_TEST_DIR}/types_test.cpp
)

game_test(ads_booster_tests DEPS ads SOURCES
  ${GAME_TEST_DIR}/booster_test.cpp
  ${GAME_TEST_DIR}/admob_booster_test.cpp
  ${GAME_TEST_DIR}/consent_test.cpp)

game_test(ads_max_tests DEPS ads SOURCES
  ${GAME_TEST_DIR}/max_adapter_test.cpp
  ${GAME_TEST_DIR}/background_return_test.cpp
  ${GAME_TEST_DIR}/reporting_test.cpp
  ${GAME_TEST_DIR}/consent_startup_test.cpp)
