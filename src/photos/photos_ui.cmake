# The Photos step's pages: step page, storyboard, photo properties, random transition set and
# the list drag helper.
if(VI_BUILD_GUI)
  add_library(photos_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DialogAlbumPhoto.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogPhotoProperties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogStepPhoto.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DlgRandomTransitionSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDragHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDragHelperBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoPaneLinks.cpp
  )
  target_include_directories(photos_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(photos_ui PUBLIC photos_core ui ui_controls app platform_wx ${wxWidgets_LIBRARIES}
    $<TARGET_NAME_IF_EXISTS:explorer_ui> $<TARGET_NAME_IF_EXISTS:transitions_ui>)

  # The pages' bitmaps go where the shared controls look for bitmaps by id.
  file(GLOB PHOTOS_UI_BITMAPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/UI/photos/*.png)
  set(PHOTOS_UI_BITMAP_OUTPUTS)
  foreach(bitmap ${PHOTOS_UI_BITMAPS})
    get_filename_component(name ${bitmap} NAME)
    add_custom_command(OUTPUT ${VI_DATA_DIR}/UI/bitmaps/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${bitmap} ${VI_DATA_DIR}/UI/bitmaps/${name}
      DEPENDS ${bitmap})
    list(APPEND PHOTOS_UI_BITMAP_OUTPUTS ${VI_DATA_DIR}/UI/bitmaps/${name})
  endforeach()
  # The blank slides of "Add Blank Image..." go to the program's blank_images folder.
  file(GLOB PHOTOS_BLANK_IMAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/UI/photos/blank_images/*.png)
  foreach(image ${PHOTOS_BLANK_IMAGES})
    get_filename_component(name ${image} NAME)
    add_custom_command(OUTPUT ${VI_DATA_DIR}/blank_images/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${image} ${VI_DATA_DIR}/blank_images/${name}
      DEPENDS ${image})
    list(APPEND PHOTOS_UI_BITMAP_OUTPUTS ${VI_DATA_DIR}/blank_images/${name})
  endforeach()
  add_custom_target(photos_bitmaps ALL DEPENDS ${PHOTOS_UI_BITMAP_OUTPUTS})
  add_dependencies(photos_ui photos_bitmaps)
endif()
