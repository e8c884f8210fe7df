# Rules of the Theme step pages that need no window (music checks, preview fitting, value forms).
add_library(theme_step_core STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/BasicThemeList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThemeStepRules.cpp
)
target_include_directories(theme_step_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(theme_step_core PUBLIC theme_model media platform)
