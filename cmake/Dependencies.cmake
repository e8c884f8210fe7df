# Every outside library is found here once, as an imported target named PkgConfig::<NAME>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(VIPS REQUIRED IMPORTED_TARGET vips-cpp)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(MAD REQUIRED IMPORTED_TARGET mad)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBISOFS REQUIRED IMPORTED_TARGET libisofs-1)
pkg_check_modules(LIBBURN REQUIRED IMPORTED_TARGET libburn-1)
pkg_check_modules(LIBCDIO REQUIRED IMPORTED_TARGET libcdio libcdio_cdda libcdio_paranoia)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SMBCLIENT REQUIRED IMPORTED_TARGET smbclient)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(GMODULE REQUIRED IMPORTED_TARGET gmodule-2.0)

# LAME ships no pkg-config file.
find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY mp3lame REQUIRED)
add_library(Lame::Lame UNKNOWN IMPORTED)
set_target_properties(Lame::Lame PROPERTIES IMPORTED_LOCATION ${LAME_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LAME_INCLUDE_DIR})

if(VI_BUILD_GUI)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview core base adv html propgrid aui)
  # GUI libraries reach wxWidgets through this target only, so a core library cannot include it
  # by accident.
  add_library(vi_wx INTERFACE)
  target_include_directories(vi_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(vi_wx INTERFACE ${wxWidgets_DEFINITIONS}
    $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
  target_compile_options(vi_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(vi_wx INTERFACE ${wxWidgets_LIBRARIES})
  if(VI_SANITIZE STREQUAL "thread")
    # wxWidgets counts references without atomics, and GLib locks with futexes, in code the
    # sanitizer does not see: every program gets an instrumented copy of wx's release and
    # annotated stand-ins for GLib's locks, which take the place of the libraries' own.
    # Fontconfig is set up before the toolkit starts (FontconfigFirst.cpp).
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    set(tsan_sources ${CMAKE_SOURCE_DIR}/tests/sanitizers/WxRefCount.cpp
      ${CMAKE_SOURCE_DIR}/tests/sanitizers/GlibLocks.cpp ${CMAKE_SOURCE_DIR}/tests/sanitizers/FontconfigFirst.cpp)
    target_sources(vi_wx INTERFACE "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${tsan_sources}>")
    # The libraries that call GLib's locks find the stand-ins only when the program exports them.
    target_link_options(vi_wx INTERFACE "LINKER:--export-dynamic-symbol=g_mutex_*"
      "LINKER:--export-dynamic-symbol=g_rec_mutex_*" "LINKER:--export-dynamic-symbol=g_cond_wait*")
    target_link_libraries(vi_wx INTERFACE PkgConfig::GMODULE PkgConfig::FONTCONFIG ${CMAKE_DL_LIBS})
  endif()
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
  pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
endif()
