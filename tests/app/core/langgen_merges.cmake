# Runs langgen on two agreeing fragments and checks the merged file.
execute_process(COMMAND ${LANGGEN} --ini ${OUT} ${FIXTURES}/a.ini ${FIXTURES}/agree.ini
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "langgen failed on agreeing fragments")
endif()
file(READ ${OUT} merged)
string(FIND "${merged}" "[STRING]\n100=One\n101=Two\n\n[General]\nLanguage=English\n\n[DIALOG_IDD_5]\ntitle=T\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "unexpected merge:\n${merged}")
endif()
