# The draw-list replays set the software device beside pixman (linked here only).
pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
if(PIXMAN_FOUND)
  game_bench(gamescreen_bench DEPS runner platform_sdl PkgConfig::PIXMAN SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/gamescreen_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/DrawList.cpp)
else()
  message(STATUS "pixman not found: gamescreen_bench is not built")
endif()
