# The Windows installer, through CPack's NSIS generator (Debian's nsis):
# DemoCorvane-<version>-win32.exe / -win64.exe beside the .zip of the same
# name. Included by CorvanePackages.cmake before include(CPack).
#
# NSIS makes 32-bit installers (CPack's script leaves no room to make
# another kind); the 64-bit player's installer works in the 64-bit registry
# view and Program Files, where a 64-bit VLC registers itself.
# The player's install rules name its architecture ("32-bit", "64-bit").
get_directory_property(DEMOCORVANE_WINDOWS_BITS DIRECTORY ${PROJECT_SOURCE_DIR}/app
  DEFINITION DEMOCORVANE_WINDOWS_BITS)
set(DEMOCORVANE_REGISTRY_VIEW ${CORVANE_WINDOWS_BITS})
if(CORVANE_WINDOWS_BITS EQUAL 64)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
endif()

list(APPEND CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY DemoCorvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY DemoCorvane)
set(CPACK_NSIS_PACKAGE_NAME DemoCorvane)
set(CPACK_NSIS_DISPLAY_NAME "DemoCorvane ${PROJECT_VERSION} (${DEMOCORVANE_WINDOWS_BITS})")
# The Start-menu entry, its program beside the uninstaller.
set(CPACK_PACKAGE_EXECUTABLES DemoCorvane DemoCorvane)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME DemoCorvane.exe)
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
set(steps ${PROJECT_BINARY_DIR}/DemoCorvaneInstaller.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DemoCorvaneInstaller.nsh.in ${steps} @ONLY)
set(CPACK_NSIS_DEFINES "!include '${steps}'")
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "!insertmacro DemoCorvanePrepare")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro DemoCorvaneInstall")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro DemoCorvaneUninstall")
# CPack's last step of the uninstaller, the one after its registry removals.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "!insertmacro DemoCorvaneUninstallVendorKey")
