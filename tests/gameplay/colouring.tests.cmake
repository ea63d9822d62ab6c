game_test(gameplay_colouring_tests DEPS gameplay test_ads_support SOURCES
  ${GAME_TEST_DIR}/colouring/segment_fill_test.cpp
  ${GAME_TEST_DIR}/colouring/palette_picker_test.cpp
)
game_test(gameplay_steering_tests DEPS runner test_ads_support SOURCES
  ${GAME_TEST_DIR}/colouring/steering_test.cpp
)
