# One CPack configuration for every package: `cmake --build <tree> --target
# package` writes them to <tree>/packages.
#   Linux:   .debs split as Debian does: libcorvane0.1 (the shared library),
#            libcorvane-dev (headers, the link to it, the static library,
#            CMake and pkg-config files), libcorvane-doc (the API
#            documentation, the examples) and democorvane (the player)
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

if(WIN32)
  # The player alone, in one folder named like the archive.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Corvane;player;/")
  set(CPACK_PACKAGE_FILE_NAME DemoCorvane-${PROJECT_VERSION}-win${CORVANE_WINDOWS_BITS})
  if(CORVANE_BUILD_APP)
    include(cmake/CorvaneInstaller.cmake)
  endif()
  include(CPack)
  return()
endif()

# The packages, named as Debian names them: the runtime package after the
# shared library's soname.
get_target_property(soversion corvane_binding SOVERSION)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libcorvane${soversion})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libcorvane-dev)
set(CPACK_DEBIAN_DOC_PACKAGE_NAME libcorvane-doc)
set(CPACK_DEBIAN_PLAYER_PACKAGE_NAME democorvane)

# Debian's libVLC as the player runs on it: the player depends on the whole
# list, the library's packages recommend its first line, the engine's library.
set(engine_list ${PROJECT_SOURCE_DIR}/tools/engine-packages)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${engine_list})
file(STRINGS ${engine_list} engine_packages REGEX "^[^#]")
list(GET engine_packages 0 engine_library)
list(JOIN engine_packages ", " engine_depends)

# What Debian wants of every package below /usr/share/doc/<package>: the
# copyright in its own format and a changelog; and what changed, from
# CHANGELOG.md. Each of the trees below installs them with its components.
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneGzip.cmake)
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
# The changelog's date: SOURCE_DATE_EPOCH when set (string(TIMESTAMP) takes
# it), else that of the last commit, so that every architecture's build of
# a Multi-Arch: same package holds the same file, as dpkg requires.
find_package(Git QUIET)
if(GIT_FOUND AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(commit_time)
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(commit_time)
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
file(WRITE ${debian}/changelog
"corvane (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; what changed: NEWS.md.gz beside this file.

 -- ${CORVANE_PACKAGE_CONTACT}  ${changelog_date}
")
corvane_gzip(${debian}/changelog ${debian}/changelog.gz)
corvane_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian}/NEWS.md.gz)
foreach(component runtime dev doc player)
  string(TOUPPER ${component} upper)
  install(FILES ${debian}/copyright ${debian}/changelog.gz ${debian}/NEWS.md.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()

# The trees below are built for the packages and make none themselves.
if(CORVANE_PACKAGE_TREE)
  return()
endif()

# The packages come from two trees built as Debian builds a package, beside
# this one from the same sources, whatever this tree's own configuration:
# prefix /usr, so GNUInstallDirs takes the multiarch library directory;
# Release at -O2 with Debian's hardening, as linux-release. A static tree
# gives the static library, the player (which carries the binding inside)
# and the documentation; a shared tree gives the shared library.
include(ExternalProject)
set(package_configuration
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX=/usr -DCORVANE_HARDENING=ON -DCORVANE_PACKAGE_TREE=ON
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
set(static_tree ${PROJECT_BINARY_DIR}/package-static)
set(shared_tree ${PROJECT_BINARY_DIR}/package-shared)
set(CPACK_COMPONENTS_STATIC dev)
if(TARGET docs)
  set(docs_target docs)
  list(APPEND CPACK_COMPONENTS_STATIC doc)
endif()
if(CORVANE_BUILD_APP)
  list(APPEND CPACK_COMPONENTS_STATIC player)
endif()
ExternalProject_Add(corvane_package_static
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${static_tree}
  CMAKE_ARGS ${package_configuration} -DBUILD_SHARED_LIBS=OFF -DCORVANE_BUILD_APP=${CORVANE_BUILD_APP}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target all ${docs_target}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
ExternalProject_Add(corvane_package_shared
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${shared_tree}
  CMAKE_ARGS ${package_configuration} -DBUILD_SHARED_LIBS=ON -DCORVANE_BUILD_APP=OFF
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
# Each row: tree, project, a name whose CPACK_COMPONENTS_<name> lists the
# components taken from that tree, the root below the packaging prefix.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${static_tree};Corvane;STATIC;/"
  "${shared_tree};Corvane;SHARED;/")
set(CPACK_COMPONENTS_SHARED runtime dev)
set(CPACK_COMPONENTS_ALL runtime ${CPACK_COMPONENTS_STATIC})

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Each package's summary is the first line of its component's description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(about_corvane "Corvane is a C++ library that finds an installed libVLC, loads it at run
time instead of linking it, checks its version and fills a table of its
entry points. Entry points newer than the engine answer through
stand-in routines that name the libVLC version they need.")
# What CPack 3.25 cannot write, the finishing script does after it: the
# Multi-Arch field, the symbols file, no ldconfig in maintainer scripts.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CorvaneDebFinish.cmake)

# The shared library: its shlibs and symbols files make every program
# linked to it depend on this package; ldconfig runs through the trigger.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS ${engine_library})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${debian}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian}/triggers)
set(CPACK_CORVANE_RUNTIME_MULTIARCH same)
# First line: the summary; the rest: the long description.
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "load the libVLC media engine at run time (shared library)
${about_corvane}

This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${PROJECT_VERSION})")
# A program linked to the static library needs the engine too.
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS ${engine_library})
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS ${CPACK_DEBIAN_DOC_PACKAGE_NAME})
set(CPACK_CORVANE_DEV_MULTIARCH same)
set(CPACK_COMPONENT_DEV_DESCRIPTION "load the libVLC media engine at run time (development files)
${about_corvane}

This package holds the headers, the link to the shared library, the
static library, the CMake package (find_package(Corvane)) and the
pkg-config file.")

set(CPACK_DEBIAN_DOC_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOC_PACKAGE_ARCHITECTURE all)
set(CPACK_CORVANE_DOC_MULTIARCH foreign)
set(CPACK_COMPONENT_DOC_DESCRIPTION "load the libVLC media engine at run time (documentation)
${about_corvane}

This package holds the API documentation in HTML and the sources of the
examples, below /usr/share/doc/${CPACK_DEBIAN_DOC_PACKAGE_NAME}.")

set(CPACK_DEBIAN_PLAYER_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PLAYER_PACKAGE_DEPENDS ${engine_depends})
set(CPACK_COMPONENT_PLAYER_DESCRIPTION "small media player on the libVLC engine
DemoCorvane plays a video or audio file inside its one window: File > Open
chooses the file, File > Quit closes the window. It loads the libVLC media
engine at run time through the Corvane library.")

include(CPack)
