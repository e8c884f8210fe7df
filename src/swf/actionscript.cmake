# ActionScript 1 compiler to AVM1 actions; needs nothing but the standard library.
add_library(swf_actionscript STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ActionCompiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/as/ActionAssembler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/as/CodeGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/as/Lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/as/Parser.cpp
)
target_include_directories(swf_actionscript PUBLIC ${CMAKE_SOURCE_DIR}/src)
