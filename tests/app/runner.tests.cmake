# The runner as a person or a script starts it: option values, stored numbers and signals.
add_test(NAME app_runner_options COMMAND bash ${GAME_TEST_DIR}/runner_options_test.sh $<TARGET_FILE:linecolor>)
add_test(NAME app_runner_signals COMMAND bash ${GAME_TEST_DIR}/runner_signals_test.sh $<TARGET_FILE:linecolor>)
set_tests_properties(app_runner_options app_runner_signals PROPERTIES TIMEOUT 300
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

game_test(app_device_screen_tests DEPS runner SOURCES ${GAME_TEST_DIR}/device_screen_test.cpp)
