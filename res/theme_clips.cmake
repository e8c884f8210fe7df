# The basic-theme clips: every frame clip is the shared helpers and transitions, the skin table
# and the player, led by a line naming its row of the theme table; every decoration clip is the
# decoration source led by the name of its decoration. Each is compiled by the clip tool into
# theme/clips/<resource number>.swf beside the program.
set(VI_THEME_CLIPS_SRC ${CMAKE_CURRENT_SOURCE_DIR}/theme/clips/src)
set(VI_THEME_CLIPS_WORK ${CMAKE_CURRENT_BINARY_DIR}/theme_clips)
set(VI_THEME_CLIPS_OUT ${VI_DATA_DIR}/theme/clips)
set(VI_THEME_CLIP_OUTPUTS)

# vi_add_theme_clip(number lead-line sources...)
function(vi_add_theme_clip number lead)
  set(head ${VI_THEME_CLIPS_WORK}/${number}_head.as)
  file(CONFIGURE OUTPUT ${head} CONTENT "${lead}\n" @ONLY)
  set(joined ${VI_THEME_CLIPS_WORK}/${number}.as)
  add_custom_command(OUTPUT ${joined}
    COMMAND ${CMAKE_COMMAND} -E cat ${head} ${ARGN} > ${joined}
    DEPENDS ${head} ${ARGN}
    COMMENT "Joining the sources of basic-theme clip ${number}")
  vi_add_flash_clip(OUTPUT ${VI_THEME_CLIPS_OUT}/${number}.swf SOURCE ${joined} WIDTH 640 HEIGHT 480 RATE 25)
  set(VI_THEME_CLIP_OUTPUTS ${VI_THEME_CLIP_OUTPUTS} ${VI_THEME_CLIPS_OUT}/${number}.swf PARENT_SCOPE)
endfunction()

# The frame clip of each theme row, in row order.
set(VI_THEME_FRAME_CLIPS 157 158 159 160 161 162 163 164 196 197 198 199 200 214 215 216 222 223 235 236
  237 240 241 243 244 245 246 247 249 250 251 252 253 254 255 256 257 258 259 260 261 262 263 264 265 266
  267 268 269 270 271 272 273 274 275 277 278)
set(VI_THEME_ENGINE_SOURCES ${VI_FLASH_SHARED_SOURCES} ${VI_THEME_CLIPS_SRC}/skins.as ${VI_THEME_CLIPS_SRC}/engine.as)
set(row 0)
foreach(number ${VI_THEME_FRAME_CLIPS})
  vi_add_theme_clip(${number} "var kThemeRow = ${row};" ${VI_THEME_ENGINE_SOURCES})
  math(EXPR row "${row} + 1")
endforeach()

# Decoration clips by resource number.
set(VI_THEME_DECORATIONS 184 camera 185 circle 180 heart 182 line 181 jumping 183 snow 186 arrow 188 leaves
  189 gifts 383 star)
list(LENGTH VI_THEME_DECORATIONS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET VI_THEME_DECORATIONS ${i} number)
  list(GET VI_THEME_DECORATIONS ${j} name)
  vi_add_theme_clip(${number} "var kDecoration = \"${name}\";" ${VI_FLASH_SHARED_SOURCES}
    ${VI_THEME_CLIPS_SRC}/decorations.as)
endforeach()

# The loading screen and the keyboard control.
vi_add_theme_clip(165 "// loading screen" ${VI_FLASH_SHARED_SOURCES} ${VI_THEME_CLIPS_SRC}/loading.as)
vi_add_theme_clip(239 "// keyboard control" ${VI_THEME_CLIPS_SRC}/keys.as)

add_custom_target(theme_clips ALL DEPENDS ${VI_THEME_CLIP_OUTPUTS})
