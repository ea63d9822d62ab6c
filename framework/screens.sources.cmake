list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/CameraDestroyer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/Controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/Manager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/ManagerObject.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/ManagerObjectResource.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/SceneAnimation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/SceneDefaultAnimation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/SceneLegacyAnimation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/Tweener.cpp
)
