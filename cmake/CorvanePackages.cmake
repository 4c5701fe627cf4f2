# One CPack configuration for every package: `cmake --build <tree> --target
# package` writes them to <tree>/packages.
#   Linux:   the .debs that debian/control describes, split as Debian does:
#            libcorvane0.1 (the shared library), libcorvane-dev (headers, the
#            link to it, the static library, CMake and pkg-config files),
#            libcorvane-doc (the API documentation, the examples) and
#            democorvane (the player), and with the Qt library
#            libcorvane-qt0.1 (its shared library and QML module) and
#            libcorvane-qt-dev; dpkg-buildpackage makes the same ones from
#            debian/
#   Windows: DemoCorvane-<version>-win32.zip / -win64.zip (the .exe, README,
#            licence) and the installer of the same name, .exe
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneDebianControl.cmake)
corvane_debian_fields(corvane source)

set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT ${source_Maintainer})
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
set(components runtime dev doc player)
if(TARGET corvane_qt)
  get_target_property(qt_soversion corvane_qt SOVERSION)
  set(CPACK_DEBIAN_QT_PACKAGE_NAME libcorvane-qt${qt_soversion})
  set(CPACK_DEBIAN_QT-DEV_PACKAGE_NAME libcorvane-qt-dev)
  list(APPEND components qt qt-dev)
endif()

# debian/changelog's latest entry is the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^corvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins '${latest}': "
    "give it an entry for version ${PROJECT_VERSION}")
endif()

# What Debian wants of every package below /usr/share/doc/<package>: the
# copyright in its own format and the changelog, both from debian/; and
# what changed, from CHANGELOG.md. Each of the trees below installs them
# with its components (dh_installdocs and dh_installchangelogs write the
# same files again).
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneGzip.cmake)
set(debian ${PROJECT_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debian})
corvane_gzip(${PROJECT_SOURCE_DIR}/debian/changelog ${debian}/changelog.gz)
corvane_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian}/NEWS.md.gz)
foreach(component IN LISTS components)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${debian}/changelog.gz ${debian}/NEWS.md.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()

# The trees that make the packages (the two below, and the two of
# debian/rules) make none themselves.
if(CORVANE_PACKAGE_TREE)
  return()
endif()

# The packages come from two trees built as Debian builds a package, beside
# this one from the same sources, whatever this tree's own configuration:
# prefix /usr, so GNUInstallDirs takes the multiarch library directory;
# Release at -O2 with Debian's hardening, as linux-release, and the sources'
# directory named "." in what the compiler writes, as dpkg-buildflags has
# it. A static tree gives the static library, the player (which carries the
# binding inside) and the documentation; a shared tree gives the shared
# library. debian/rules builds the same two.
include(ExternalProject)
set(package_configuration
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_CXX_FLAGS=-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX=/usr -DCORVANE_HARDENING=ON -DCORVANE_PACKAGE_TREE=ON
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
set(static_tree ${PROJECT_BINARY_DIR}/package-static)
set(shared_tree ${PROJECT_BINARY_DIR}/package-shared)
# rcc stamps each file of the QML module's resources with its time, and
# qt_add_qml_module takes no rcc options (the player's resources have
# --format-version 1, without stamps): one fixed stamp instead, whenever the
# tree is built. dpkg-buildpackage's SOURCE_DATE_EPOCH does the same there.
set(build_command ${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=1
  ${CMAKE_COMMAND} --build <BINARY_DIR>)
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
  BUILD_COMMAND ${build_command} --target all ${docs_target}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
ExternalProject_Add(corvane_package_shared
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${shared_tree}
  CMAKE_ARGS ${package_configuration} -DBUILD_SHARED_LIBS=ON -DCORVANE_BUILD_APP=OFF
  BUILD_COMMAND ${build_command}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
# Each row: tree, project, a name whose CPACK_COMPONENTS_<name> lists the
# components taken from that tree, the root below the packaging prefix.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${static_tree};Corvane;STATIC;/"
  "${shared_tree};Corvane;SHARED;/")
set(CPACK_COMPONENTS_SHARED runtime dev)
set(CPACK_COMPONENTS_ALL runtime ${CPACK_COMPONENTS_STATIC})
# The Qt library: both forms in the -dev package, as the binding's.
if(TARGET corvane_qt)
  list(APPEND CPACK_COMPONENTS_STATIC qt-dev)
  list(APPEND CPACK_COMPONENTS_SHARED qt qt-dev)
  list(APPEND CPACK_COMPONENTS_ALL qt qt-dev)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE corvane)
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${source_Priority})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${source_Homepage})
# Each package's summary is the first line of its component's description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# What CPack 3.25 cannot write, the finishing script does after it: the
# Multi-Arch field, the symbols file, no ldconfig in maintainer scripts.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CorvaneDebFinish.cmake)
# The packages' time stamps, when the caller sets none, at packaging time.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CorvaneSourceDate.cmake)
set(CPACK_CORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

# The shared library: its shlibs and symbols files make every program
# linked to it depend on this package; ldconfig runs through the trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${debian}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian}/triggers)
set(CPACK_DEBIAN_QT_PACKAGE_CONTROL_EXTRA ${debian}/triggers)
# The Qt library needs the binding's, which is in no installed package:
# dpkg-shlibdeps finds it in the shared tree and, knowing no package of it,
# leaves it to the Depends of debian/control, libcorvane0.1 of this version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${shared_tree}/binding)

# Debian's libVLC as the player runs on it, in debian/control's terms (as
# debian/rules has them): the whole list, and its first line, the engine's
# library.
set(engine_list ${PROJECT_SOURCE_DIR}/tools/engine-packages)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${engine_list})
file(STRINGS ${engine_list} engine_packages REGEX "^[^#]")
list(GET engine_packages 0 engine_library)
list(JOIN engine_packages ", " engine_depends)
# Every package's fields from its paragraph of debian/control, its
# substitution variables replaced as dpkg-gencontrol replaces them; CPack
# finds the shared libraries' packages itself.
string(TOUPPER "${components}" upper_components)
set(CPACK_CORVANE_COMPONENTS ${upper_components})
foreach(component IN LISTS upper_components)
  corvane_debian_fields(${CPACK_DEBIAN_${component}_PACKAGE_NAME} ${component})
  if(NOT DEFINED ${component}_Section)
    set(${component}_Section ${source_Section})
  endif()
  set(CPACK_DEBIAN_${component}_PACKAGE_SECTION ${${component}_Section})
  if(${component}_Architecture STREQUAL "all")
    set(CPACK_DEBIAN_${component}_PACKAGE_ARCHITECTURE all)
  endif()
  set(CPACK_CORVANE_${component}_MULTIARCH ${${component}_Multi-Arch})
  foreach(field Depends Recommends Suggests)
    string(REPLACE "\${binary:Version}" ${PROJECT_VERSION} value "${${component}_${field}}")
    string(REPLACE "\${engine:Library}" ${engine_library} value "${value}")
    string(REPLACE "\${engine:Depends}" ${engine_depends} value "${value}")
    string(REGEX REPLACE "(, )?\\$\\{(shlibs|misc):Depends\\}" "" value "${value}")
    string(REGEX REPLACE "^, " "" value "${value}")
    string(TOUPPER ${field} upper)
    set(CPACK_DEBIAN_${component}_PACKAGE_${upper} ${value})
  endforeach()
  set(CPACK_COMPONENT_${component}_DESCRIPTION ${${component}_Description})
endforeach()

include(CPack)
