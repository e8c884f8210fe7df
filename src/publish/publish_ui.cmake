# The Publish step's windows: output kind and names, the run dialog with its pages, the album
# upload and account pages, the theme-mode tip.
if(VI_BUILD_GUI)
  add_library(publish_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DialogStepPublish.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAlbumSignIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgAlbumUpload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgOutputOption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPublish.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPublishOK.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPublishProgress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPublishRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgPublishRunAdvanced.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgSwitchThemeMode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoravelID.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoravelInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PublishPages.cpp
  )
  target_include_directories(publish_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(publish_ui PUBLIC publish_core media_disc theme_output theme_model ui ui_controls platform_wx
    ${wxWidgets_LIBRARIES})
endif()
