# Install rules of the player, included by app/CMakeLists.txt, all in the component "player". Linux: the
# program, its manual page, its desktop entry, its icon in every size and its
# AppStream metainfo, as a desktop finds them below the prefix. Windows: the
# program with the user's README and the licence beside it, for the .zip and
# the installer.
include(GNUInstallDirs)

if(WIN32)
  set(DEMOCORVANE_WINDOWS_BITS ${CORVANE_WINDOWS_BITS}-bit)
  if(CORVANE_WINDOWS_BITS EQUAL 64)
    set(DEMOCORVANE_WINDOWS_BITS_LONG "64-bit Windows only")
    set(DEMOCORVANE_VLC_ADVICE "  VLC's usual Windows download is the 64-bit build. A 32-bit VLC needs
  the 32-bit DemoCorvane.")
  else()
    set(DEMOCORVANE_WINDOWS_BITS_LONG "32- or 64-bit Windows")
    set(DEMOCORVANE_VLC_ADVICE "  VLC's usual Windows download is the 64-bit build: for this DemoCorvane
  take the 32-bit build of VLC (win32), or use the 64-bit DemoCorvane with
  a 64-bit VLC.")
  endif()
  # Windows' own Notepad wants CRLF line endings; configure_file gives them
  # to the template's lines, not to those inside a value.
  string(REPLACE "\n" "\r\n" DEMOCORVANE_VLC_ADVICE "${DEMOCORVANE_VLC_ADVICE}")
  configure_file(${PROJECT_SOURCE_DIR}/app/win32/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS DemoCorvane RUNTIME DESTINATION . COMPONENT player)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT player)
  return()
endif()

set(app_id ${DEMOCORVANE_APP_ID})
install(TARGETS DemoCorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT player)
include(${PROJECT_SOURCE_DIR}/cmake/CorvaneStrip.cmake)
corvane_strip_installed(DemoCorvane ${CMAKE_INSTALL_BINDIR} player)
include(${PROJECT_SOURCE_DIR}/cmake/CorvaneGzip.cmake)
configure_file(DemoCorvane.1 ${CMAKE_CURRENT_BINARY_DIR}/DemoCorvane.1 @ONLY)
corvane_gzip(${CMAKE_CURRENT_BINARY_DIR}/DemoCorvane.1 ${CMAKE_CURRENT_BINARY_DIR}/DemoCorvane.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/DemoCorvane.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT player)
install(FILES qt/${app_id}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT player)
configure_file(qt/${app_id}.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT player)
install(DIRECTORY ${DEMOCORVANE_ICON_THEME}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT player)
install(FILES ${DEMOCORVANE_ICON_SVG} RENAME ${app_id}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT player)
