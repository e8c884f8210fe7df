# The SWF writer: movies, clips, bitmaps, MP3 streams, prebuilt clips and actions.
add_library(swf STATIC
  SWFAction.cpp
  SWFBitmap.cpp
  SWFCompression.cpp
  SWFDisplayItem.cpp
  SWFInput.cpp
  SWFMovie.cpp
  SWFMovieClip.cpp
  SWFOutput.cpp
  SWFPrebuiltClip.cpp
  SWFSoundStream.cpp
  SWFTimeline.cpp
  SWFWriteContext.cpp
)
target_include_directories(swf PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(swf PUBLIC platform ZLIB::ZLIB)
# The ActionScript compiler lives in its own library; actions compile from text once it exists.
if(TARGET swf_actionscript)
  target_link_libraries(swf PUBLIC swf_actionscript)
  target_compile_definitions(swf PRIVATE VI_HAVE_ACTION_COMPILER=1)
endif()
