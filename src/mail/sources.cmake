# Files of this subsystem, by layer.
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardSender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRenderedCardAs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_PasteCard.cpp)
