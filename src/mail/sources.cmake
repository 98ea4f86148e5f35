# Files of this subsystem, by layer.
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrequentEntries.cpp)
