# The theme template model: template items, classes and presets, and their manager.
add_library(theme_model STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/TemplatePaths.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TemplateValue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateClass.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateClassItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemBackground.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemColor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemFileSelector.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemLong.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemMusicPath.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItemTwoButtons.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItem_Category.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItem_Group.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateItem_Root.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeTemplateManager.cpp
)
target_include_directories(theme_model PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(theme_model PUBLIC app platform PRIVATE PkgConfig::VIPS)
