# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZipComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipFileSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlainZipEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScratchFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadOnlyFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIdentity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoarseClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileOperation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Speller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserDictionary.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HelpViewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellFileOp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellCheckDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellDictionariesDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellOptionsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SideWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Accessibility.cpp)
