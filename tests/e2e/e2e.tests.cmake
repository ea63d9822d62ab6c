game_test(e2e_tests DEPS runner test_screenshots SOURCES ${GAME_TEST_DIR}/autoplay_test.cpp)
