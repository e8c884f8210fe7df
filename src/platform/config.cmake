# Text helpers, the INI reader and the persistence interfaces live in the platform library.
list(APPEND PLATFORM_SOURCES Utf8.cpp IniFile.cpp PersistRecord.cpp)

# The settings store keeps its file through wxFileConfig, which is wxBase only. The wxBase find
# runs in a function so that it does not replace the GUI's wxWidgets variables of this folder.
function(vi_add_settings_store)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
  add_library(settings_store STATIC ${CMAKE_CURRENT_LIST_DIR}/RegistryStore.cpp)
  target_include_directories(settings_store PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_include_directories(settings_store SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(settings_store PRIVATE ${wxWidgets_DEFINITIONS})
  target_compile_options(settings_store PRIVATE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(settings_store PUBLIC platform PRIVATE ${wxWidgets_LIBRARIES})
endfunction()
vi_add_settings_store()
