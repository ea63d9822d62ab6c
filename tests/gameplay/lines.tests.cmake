game_test(gameplay_lines_tests DEPS gameplay SOURCES
  ${GAME_TEST_DIR}/lines/LineStage.cpp
  ${GAME_TEST_DIR}/lines/follow_path_test.cpp
  ${GAME_TEST_DIR}/lines/link_chain_test.cpp
  ${GAME_TEST_DIR}/lines/pencil_test.cpp
  ${GAME_TEST_DIR}/lines/finger_test.cpp
  ${GAME_TEST_DIR}/lines/pencil_paint_test.cpp
  ${GAME_TEST_DIR}/lines/dots_line_test.cpp
  ${GAME_TEST_DIR}/lines/praise_utilities_test.cpp)
