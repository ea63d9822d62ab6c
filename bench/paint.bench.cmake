# The painting kit beside a general 2D rasteriser drawing the same stroke (linked here only).
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
if(CAIRO_FOUND)
  game_bench(paint_bench DEPS platform PkgConfig::CAIRO SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/paint_bench.cpp)
else()
  message(STATUS "cairo not found: paint_bench is not built")
endif()
