# Player profile, title ladder and shop items, settings switches, audio manager.
list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AudioSetting.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AudioToggle.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ButtonAudio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ItemType.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ShopItemData.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/User.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UserSetting.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UserTitle.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/VEToggleSetting.cpp)
