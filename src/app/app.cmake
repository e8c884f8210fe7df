# The application core: data, settings, files, localisation and caches. No GUI here.
add_library(app STATIC
  Utilities.cpp
  XmlElement.cpp
  XmlReader.cpp
  XmlWriter.cpp
)
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(app PUBLIC platform PRIVATE PkgConfig::PUGIXML)
target_compile_definitions(app PRIVATE
  VI_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  VI_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VI_VERSION_BUILD=${PROJECT_VERSION_PATCH})
