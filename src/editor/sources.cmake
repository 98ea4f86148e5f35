# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextWrap.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoxControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeywordsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhotoDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhotoPan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBoxDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpellCheckCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxStyle.cpp)
