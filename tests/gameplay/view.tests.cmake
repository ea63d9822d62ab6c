game_test(gameplay_view_tests DEPS gameplay SOURCES
  ${GAME_TEST_DIR}/view/view_utilities_test.cpp
)
