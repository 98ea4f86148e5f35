# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardListOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodePaths.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryPane.cpp)
