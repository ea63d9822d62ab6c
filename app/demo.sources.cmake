list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/demo/DemoHomeController.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/demo/DemoPopupController.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/demo/DemoWidgets.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/demo/ScreenDemo.cpp
)
