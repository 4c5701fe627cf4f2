# Install rules of the binding: the shared library itself in the component
# "runtime"; the rest in "dev": its link name, the static library, the
# headers, the CMake package and the pkg-config file. A static and a shared
# build may be installed into one prefix (the -dev package holds both): each
# brings its own export file, and CorvaneConfig.cmake chooses between them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneStrip.cmake)

# The shared library is the runtime package's; the static one the -dev one's.
if(BUILD_SHARED_LIBS)
  set(form Shared)
  set(library_component runtime)
else()
  set(form Static)
  set(library_component dev)
endif()
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)

install(TARGETS corvane_binding EXPORT Corvane${form}Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
corvane_strip_installed(corvane_binding ${CMAKE_INSTALL_LIBDIR} ${library_component})
# The two forms' generated Export.h differ (the static form's macros are all
# empty): of the two trees that make the -dev package, the shared one's
# serves both forms, so the static one leaves it out, whichever installs last.
if(CORVANE_PACKAGE_TREE AND NOT BUILD_SHARED_LIBS)
  set(one_export_header PATTERN Export.h EXCLUDE)
endif()
install(DIRECTORY binding/include/corvane ${PROJECT_BINARY_DIR}/binding/include/corvane
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev ${one_export_header})

install(EXPORT Corvane${form}Targets NAMESPACE Corvane::
  DESTINATION ${package_dir} COMPONENT dev)
configure_package_config_file(cmake/CorvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
  INSTALL_DESTINATION ${package_dir})
# 0.x: a new minor version may break the interface.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(compatibility SameMinorVersion)
else()
  set(compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  COMPATIBILITY ${compatibility})
install(FILES
  ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
  ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  DESTINATION ${package_dir} COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/CorvanePkgConfigPrefix.cmake)
if(WIN32)
  set(pc_libs_private "-ladvapi32 -luser32")
elseif(CMAKE_DL_LIBS)
  set(pc_libs_private "-l${CMAKE_DL_LIBS}")
endif()
if(WIN32 AND NOT BUILD_SHARED_LIBS)
  set(pc_cflags " -DCORVANE_STATIC_DEFINE")
endif()
configure_file(cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvane.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
