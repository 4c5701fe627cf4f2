# One CPack configuration for every package: `cmake --build <tree> --target
# package` writes them to <tree>/packages.
#   Linux:   libcorvane-dev (headers, static and shared library, CMake and
#            pkg-config files) and democorvane (the player), as .debs
#   Windows: DemoCorvane-<version>-win32.zip / -win64.zip (the .exe, README,
#            licence) and the installer of the same name, .exe
set(CORVANE_PACKAGE_CONTACT "The Corvane developers <corvane@example.org>"
  CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT ${CORVANE_PACKAGE_CONTACT})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
if(CORVANE_BUILD_APP)
  set(CPACK_COMPONENTS_ALL dev player)
else()
  set(CPACK_COMPONENTS_ALL dev)
endif()

if(WIN32)
  # The player alone, in one folder named like the archive.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Corvane;player;/")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME DemoCorvane-${PROJECT_VERSION}-win64)
  else()
    set(CPACK_PACKAGE_FILE_NAME DemoCorvane-${PROJECT_VERSION}-win32)
  endif()
  if(CORVANE_BUILD_APP)
    include(cmake/CorvaneInstaller.cmake)
  endif()
  include(CPack)
  return()
endif()

# From a static tree (the presets' default), the .debs hold it and a shared
# build of the library, made beside it from the same sources: the library
# alone, as a consumer's build would make it.
if(NOT BUILD_SHARED_LIBS)
  include(ExternalProject)
  set(shared_tree ${PROJECT_BINARY_DIR}/shared-library)
  ExternalProject_Add(corvane_shared_library
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${shared_tree}
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCMAKE_INSTALL_PREFIX=${CMAKE_INSTALL_PREFIX}
      -DCMAKE_INSTALL_LIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCMAKE_INSTALL_INCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
      -DBUILD_SHARED_LIBS=ON
      -DCORVANE_BUILD_APP=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  # Each row: tree, project, a name whose CPACK_COMPONENTS_<name> lists the
  # components taken from that tree, the root below the packaging prefix.
  set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};Corvane;ALL;/"
    "${shared_tree};Corvane;SHARED;/")
  set(CPACK_COMPONENTS_SHARED dev)
else()
  # The player's package comes from a static tree, where DemoCorvane carries
  # the binding inside; linked to the shared library it would need a runtime
  # package of it.
  set(CPACK_COMPONENTS_ALL dev)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Each package's summary is the first line of its component's description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libcorvane-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The shared library's soname and ldconfig's trigger, as Debian wants them of
# a package that ships one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_DEV_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)
# First line: the summary; the rest: the long description.
set(CPACK_COMPONENT_DEV_DESCRIPTION "load the libVLC media engine at run time (development files)
Corvane is a C++ library that finds an installed libVLC, loads it at run
time instead of linking it, checks its version and fills a table of its
246 entry points. Entry points newer than the engine answer through
stand-in routines that name the libVLC version they need.

This package holds the headers, the static and the shared library, the
CMake package (find_package(Corvane)) and the pkg-config file.")

set(CPACK_DEBIAN_PLAYER_PACKAGE_NAME democorvane)
set(CPACK_DEBIAN_PLAYER_PACKAGE_SECTION video)
# libvlc-bin: the plugin cache, without which the engine starts slowly.
set(CPACK_DEBIAN_PLAYER_PACKAGE_DEPENDS "libvlc5, vlc-plugin-base, vlc-plugin-video-output, libvlc-bin")
set(CPACK_COMPONENT_PLAYER_DESCRIPTION "small media player on the libVLC engine
DemoCorvane plays a video or audio file inside its one window: File > Open
chooses the file, File > Quit closes the window. It loads the libVLC media
engine at run time through the Corvane library.")

# What Debian wants of every package: the copyright in its own format and
# a changelog, under /usr/share/doc/<package>.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
set(debian ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${debian}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Corvane

Files: *
Copyright: 2026 The Corvane developers
License: Expat
 ${licence}
")
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${debian}/changelog
"corvane (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; see CHANGELOG.md of the sources.

 -- ${CORVANE_PACKAGE_CONTACT}  ${changelog_date}
")
file(ARCHIVE_CREATE OUTPUT ${debian}/changelog.gz PATHS ${debian}/changelog
  FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
foreach(component dev player)
  string(TOUPPER ${component} upper)
  install(FILES ${debian}/copyright ${debian}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()

include(CPack)
