# Files of this subsystem, by layer.
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_Options.cpp)
