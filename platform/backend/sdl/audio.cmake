# Sound output through SDL_mixer (the audio kit's device).
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SdlAudioDevice.cpp)
