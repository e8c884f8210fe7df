# vi_add_test(NAME name LABEL core|gui|e2e SOURCES ... LIBS ...)
# One GoogleTest executable, registered with CTest under its label.
function(vi_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    VI_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VI_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "VUVEDIZARAZIDE_DATA=${VI_DATA_DIR};LANG=en_US.UTF-8;SDL_AUDIODRIVER=dummy")
endfunction()
