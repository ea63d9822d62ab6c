game_test(gameplay_stages_tests DEPS gameplay test_screenshots SOURCES
  ${GAME_TEST_DIR}/stages/stage_format_test.cpp
  ${GAME_TEST_DIR}/stages/stage_content_test.cpp
  ${GAME_TEST_DIR}/stages/stage_config_test.cpp
  ${GAME_TEST_DIR}/stages/stage_object_test.cpp
  ${GAME_TEST_DIR}/stages/line_cover_alignment_test.cpp
)
