# The project file: it reads and writes the application data and asks the template manager for
# the template's stored values, so it sits above both.
add_library(app_project STATIC
  ProjectFile.cpp
)
target_include_directories(app_project PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(app_project PUBLIC app theme_model platform)
