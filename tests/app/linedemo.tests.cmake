game_test(app_linedemo_tests DEPS runner test_screenshots SOURCES ${GAME_TEST_DIR}/linedemo_test.cpp)
