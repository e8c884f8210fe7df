# The program's shell: application object, main window, workspace, options, version check and
# visual style. ui_shell_core holds the parts that need no window, so they are tested headless.
add_library(ui_shell_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.cpp)
target_include_directories(ui_shell_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ui_shell_core PUBLIC platform PkgConfig::CURL)
target_compile_definitions(ui_shell_core PRIVATE
  VI_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  VI_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VI_VERSION_PATCH=${PROJECT_VERSION_PATCH})

if(VI_BUILD_GUI)
  add_library(ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CaptionLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgOptBackgroundMusic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgOptGeneral.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgOptImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LangWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MarquillDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NewVersionDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelPhotoInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelPublishTop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelStep1Bottom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelStep1Top.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelWorkspace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellProject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlideshowApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplashWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZortVisualManager.cpp)
  target_include_directories(ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(ui PUBLIC ui_shell_core ui_controls app platform_wx ${wxWidgets_LIBRARIES})
  target_link_libraries(ui PUBLIC app_project theme_model)
endif()
