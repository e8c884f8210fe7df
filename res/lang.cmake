# The English language file is merged from the fragments in qxw_lang/src/ (one per area).
file(GLOB VI_LANG_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/qxw_lang/src/*.ini)
list(SORT VI_LANG_FRAGMENTS)
add_custom_command(OUTPUT ${VI_DATA_DIR}/qxw_lang/lang_eng.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VI_DATA_DIR}/qxw_lang
  COMMAND langgen --ini ${VI_DATA_DIR}/qxw_lang/lang_eng.ini ${VI_LANG_FRAGMENTS}
  DEPENDS langgen ${VI_LANG_FRAGMENTS}
  COMMENT "Merging the English language file")
add_custom_target(lang_files ALL DEPENDS ${VI_DATA_DIR}/qxw_lang/lang_eng.ini)
