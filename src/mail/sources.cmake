# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeWindowSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Automation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AolEdition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AolDatabaseFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordPositionCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AolDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AolClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutlookExpressDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AolDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopMail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThunderbirdProfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopMailFinder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SentCardFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SentCardIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailProgramLauncher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailHeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpFailure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpSender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountPassword.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MailMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrequentEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardSender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRenderedCardAs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopMailDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_PasteCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_MailCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_SentCards.cpp)
