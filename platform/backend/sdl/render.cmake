# The window, its renderer and input, the software renderer and SDL_ttf text.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SdlBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGraphicsDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlTextRasterizer.cpp)
