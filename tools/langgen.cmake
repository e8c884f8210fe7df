# Host tool that merges the language fragments (res/qxw_lang/src/*.ini).
add_executable(langgen ${CMAKE_CURRENT_SOURCE_DIR}/langgen/langgen.cpp)
# A build tool, not part of the program: keep it out of the folder the program ships in.
set_target_properties(langgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
