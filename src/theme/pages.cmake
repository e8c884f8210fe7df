# Page-template language for a template's HTML pages, and the ZIP writer for the upload archive.
add_library(theme_pages STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/PageTemplateEngine.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ZipArchiveWriter.cpp
)
target_include_directories(theme_pages PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(theme_pages PUBLIC theme_model app platform PRIVATE PkgConfig::MINIZIP)
