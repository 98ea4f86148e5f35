# Files of this subsystem, by layer.
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DialogFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogPrompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropAsCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacedControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunShowingErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabOrder.cpp)
