game_test(app_linedemo_tests DEPS gameplay test_screenshots SOURCES
  ${CMAKE_SOURCE_DIR}/app/demo/LineDemo.cpp
  ${GAME_TEST_DIR}/linedemo_test.cpp)
