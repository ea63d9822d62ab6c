game_test(framework_screens_tests DEPS framework SOURCES
  ${GAME_TEST_DIR}/screens/tweener_test.cpp
  ${GAME_TEST_DIR}/screens/manager_test.cpp
  ${GAME_TEST_DIR}/screens/animation_test.cpp
  ${GAME_TEST_DIR}/screens/host_test.cpp
  ${GAME_TEST_DIR}/screens/periphery_test.cpp
  ${GAME_TEST_DIR}/screens/tabs_test.cpp
)
