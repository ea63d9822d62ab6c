game_test(ads_booster_tests DEPS ads SOURCES
  ${GAME_TEST_DIR}/booster_test.cpp
  ${GAME_TEST_DIR}/admob_booster_test.cpp
  ${GAME_TEST_DIR}/consent_test.cpp)

game_test(ads_max_tests DEPS ads SOURCES
  ${GAME_TEST_DIR}/max_adapter_test.cpp
  ${GAME_TEST_DIR}/reporting_test.cpp
  ${GAME_TEST_DIR}/consent_startup_test.cpp)
