# The application core: data, settings, files, localisation and caches. No GUI here.
# The built-in English texts are the same merged fragments as qxw_lang/lang_eng.ini.
file(GLOB VI_APP_LANG_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/qxw_lang/src/*.ini)
list(SORT VI_APP_LANG_FRAGMENTS)
set(VI_BUILTIN_LANGUAGE ${CMAKE_CURRENT_BINARY_DIR}/BuiltinLanguage.cpp)
add_custom_command(OUTPUT ${VI_BUILTIN_LANGUAGE}
  COMMAND langgen --cpp ${VI_BUILTIN_LANGUAGE} ${VI_APP_LANG_FRAGMENTS}
  DEPENDS langgen ${VI_APP_LANG_FRAGMENTS}
  COMMENT "Building the built-in English texts")

add_library(app STATIC
  AppData.cpp
  AppSettings.cpp
  ExifSummary.cpp
  Localisation.cpp
  UIDataManager.cpp
  Utilities.cpp
  XmlElement.cpp
  XmlReader.cpp
  XmlWriter.cpp
  ${VI_BUILTIN_LANGUAGE}
)
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(app PUBLIC platform settings_store photos_exif PRIVATE PkgConfig::PUGIXML)
target_compile_definitions(app PRIVATE
  VI_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  VI_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VI_VERSION_BUILD=${PROJECT_VERSION_PATCH})
