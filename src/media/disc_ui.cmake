# The burn-disc page and the audio CD import dialog.
if(VI_BUILD_GUI)
  add_library(disc_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DiscPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgBurnDisc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgImportAudioCD.cpp
  )
  target_include_directories(disc_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(disc_ui PUBLIC media_disc ui ui_controls platform_wx)
endif()
