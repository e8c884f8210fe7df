# The Theme step's windows: container, basic and template steps, property editor, music and preview.
if(VI_BUILD_GUI)
  add_library(theme_ui STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/BackgroundProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepTheme.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeContainer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNew.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNewBkMusic.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNewOper.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNewPresetPanel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNewPropertyPanel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogStepThemeNewRightPanel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogThemeMusic.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogThemeOption.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogThemeTemplate.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DlgCustomThemeName.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DlgPreviewData.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DoubleProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileSelectorProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/MusicControlBar.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/MusicListPane.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PasswordProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PresetListBox.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PropThumbnail.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PreviewControlBar.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SliderProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ThemePages.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateManagerUIWnd.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplatePropWnd.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/TwoButtonsProp.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ZortColorProp.cpp
  )
  target_include_directories(theme_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(theme_ui PUBLIC theme_step_core theme_output theme_model ui ui_controls platform_wx
    $<$<TARGET_EXISTS:ui_flash>:ui_flash> ${wxWidgets_LIBRARIES})
  target_compile_definitions(theme_ui PRIVATE $<$<TARGET_EXISTS:ui_flash>:VI_HAVE_FLASH=1>)
endif()
