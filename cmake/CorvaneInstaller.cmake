# The Windows installer, through CPack's NSIS generator (Debian's nsis):
# DemoCorvane-<version>-win32.exe / -win64.exe beside the .zip of the same
# name. Included by CorvanePackages.cmake before include(CPack).
#
# Both installers are 32-bit programs (NSIS's x86 stub), so that the 64-bit
# one starts on 32-bit Windows too and can say why it refuses it; it works
# in the 64-bit registry view and Program Files, where a 64-bit VLC
# registers itself. The two installers name everything they add after
# their architecture ("DemoCorvane (64-bit)"), so both can be installed:
# each player plays only with a VLC of its own architecture, and a user who
# installs both has both VLCs and wants to reach each player.
# The player's install rules name its architecture ("32-bit", "64-bit").
get_directory_property(DEMOCORVANE_WINDOWS_BITS DIRECTORY ${PROJECT_SOURCE_DIR}/app
  DEFINITION DEMOCORVANE_WINDOWS_BITS)
set(DEMOCORVANE_REGISTRY_VIEW ${CORVANE_WINDOWS_BITS})
set(DEMOCORVANE_PROGID DemoCorvane${CORVANE_WINDOWS_BITS}.MediaFile)
# The other architecture's, which shares the user's settings with this one.
if(CORVANE_WINDOWS_BITS EQUAL 64)
  set(DEMOCORVANE_OTHER_PROGID DemoCorvane32.MediaFile)
else()
  set(DEMOCORVANE_OTHER_PROGID DemoCorvane64.MediaFile)
endif()
if(CORVANE_WINDOWS_BITS EQUAL 64)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
endif()

list(APPEND CPACK_GENERATOR NSIS)
# DemoCorvane's own script in place of CPack's.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_PACKAGE_INSTALL_DIRECTORY DemoCorvane)
# The name of the wizard, the uninstall key, the Start-menu folder and entry.
set(CPACK_NSIS_PACKAGE_NAME "DemoCorvane (${DEMOCORVANE_WINDOWS_BITS})")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_NSIS_PACKAGE_NAME})
set(CPACK_NSIS_DISPLAY_NAME "DemoCorvane ${PROJECT_VERSION} (${DEMOCORVANE_WINDOWS_BITS})")
get_directory_property(icon DIRECTORY ${PROJECT_SOURCE_DIR}/app DEFINITION DEMOCORVANE_ICON_ICO)
set(CPACK_NSIS_MUI_ICON ${icon})
set(CPACK_NSIS_MUI_UNIICON ${icon})

# The types that get an "Open with DemoCorvane" entry; their default
# program stays whatever it is.
set(media_types
  .mp4 .m4v .mkv .webm .avi .mov .wmv .mpg .mpeg .ts .ogv .flv .3gp
  .mp3 .m4a .aac .flac .ogg .oga .opus .wav .wma)
set(DEMOCORVANE_FOR_EACH_TYPE "")
foreach(type IN LISTS media_types)
  string(APPEND DEMOCORVANE_FOR_EACH_TYPE "  !insertmacro \${MACRO} ${type}\n")
endforeach()
set(CPACK_DEMOCORVANE_STEPS ${PROJECT_BINARY_DIR}/DemoCorvaneInstaller.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DemoCorvaneInstaller.nsh.in ${CPACK_DEMOCORVANE_STEPS} @ONLY)
