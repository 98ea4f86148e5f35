# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardDetailsWork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardListOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListOrderWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodePaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedNames.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardDetailsFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryPane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryNavigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaptionEditDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragDrop.cpp)
