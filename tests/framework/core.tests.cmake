game_test(framework_core_tests DEPS framework SOURCES
  ${GAME_TEST_DIR}/core/event_bus_test.cpp
  ${GAME_TEST_DIR}/core/singleton_test.cpp
  ${GAME_TEST_DIR}/core/simple_anim_test.cpp
  ${GAME_TEST_DIR}/core/utils_test.cpp
  ${GAME_TEST_DIR}/core/diagnostics_test.cpp
  ${GAME_TEST_DIR}/core/widgets_test.cpp
)
