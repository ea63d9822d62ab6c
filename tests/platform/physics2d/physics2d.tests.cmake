game_test(platform_physics2d_tests DEPS platform SOURCES ${GAME_TEST_DIR}/rigidbody2d_test.cpp)
