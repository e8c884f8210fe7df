# The theme template model: template items, classes and presets, and their manager.
add_library(theme_model STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/TemplateValue.cpp
)
target_include_directories(theme_model PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(theme_model PUBLIC platform)
