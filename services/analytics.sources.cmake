list(APPEND SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/EventNameCheck.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FirebaseManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LogFirebaseOnStart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LogFirebaseEventOnClick.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CacheConfigValue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CacheRemoteConfigData.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DefaultConfigValue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CacheRemoteConfig.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FirebaseRemoteConfigHelper.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UninstallMeasurement.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AppsFlyerWrapper.cpp)
