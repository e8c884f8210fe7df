# The shared controls and the window side of the layout engine.
if(VI_BUILD_GUI)
  add_library(ui_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CardGridCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorPickerButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorPopupDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlResources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderBrowser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradientCaption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HyperlinkStatic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageButtonStrip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryDC.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionCategoryListBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OwnerDrawMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoEditDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SizerBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextProgressCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeListBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimelineListCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransitionListCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransparentButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowLayoutHost.cpp)
  target_include_directories(ui_controls PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(ui_controls PUBLIC layout app platform_wx ${wxWidgets_LIBRARIES})
endif()
