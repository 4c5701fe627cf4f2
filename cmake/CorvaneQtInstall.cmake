# Install rules of the Qt library, included by qt/CMakeLists.txt: the shared
# library and the QML module in the component "qt"; the static library, the
# link name, the headers, the CMake targets (find_package(Corvane COMPONENTS
# qt), with the objects of the QML module's resources) and corvane-qt.pc in
# "qt-dev". The QML module's plugin is loaded by QML from Qt's own
# directory, so it comes with the shared form only; a program on the static
# library links the plugin target instead.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneStrip.cmake)

if(BUILD_SHARED_LIBS)
  set(form Shared)
  set(library_component qt)
else()
  set(form Static)
  set(library_component qt-dev)
endif()

install(TARGETS corvane_qt ${qml_outputs} EXPORT CorvaneQt${form}Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qt-dev
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/corvane-qt COMPONENT qt-dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qt NAMELINK_COMPONENT qt-dev)
corvane_strip_installed(corvane_qt ${CMAKE_INSTALL_LIBDIR} ${library_component})
# As the binding's: of the two trees that make the -dev package, the shared
# one's Export.h and corvane-qt.pc serve both forms (static consumers get
# CORVANE_QT_STATIC_DEFINE from the CMake target), whichever installs last.
if(CORVANE_PACKAGE_TREE AND NOT BUILD_SHARED_LIBS)
  set(static_package_tree TRUE)
  set(one_export_header PATTERN Export.h EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/qt/include/corvane/qt ${PROJECT_BINARY_DIR}/qt/include/corvane/qt
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corvane COMPONENT qt-dev ${one_export_header})
install(EXPORT CorvaneQt${form}Targets NAMESPACE Corvane::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane COMPONENT qt-dev)

if(BUILD_SHARED_LIBS)
  set(qml_dir ${QT6_INSTALL_QML}/Corvane)
  install(TARGETS corvane_qt_qml LIBRARY DESTINATION ${qml_dir} COMPONENT qt)
  corvane_strip_installed(corvane_qt_qml ${qml_dir} qt)
  install(FILES ${PROJECT_BINARY_DIR}/qml/Corvane/qmldir
    ${PROJECT_BINARY_DIR}/qml/Corvane/corvane_qt.qmltypes
    DESTINATION ${qml_dir} COMPONENT qt)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/CorvanePkgConfigPrefix.cmake)
if(NOT BUILD_SHARED_LIBS)
  set(pc_cflags " -DCORVANE_QT_STATIC_DEFINE")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane-qt.pc.in ${PROJECT_BINARY_DIR}/corvane-qt.pc @ONLY)
if(NOT static_package_tree)
  install(FILES ${PROJECT_BINARY_DIR}/corvane-qt.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT qt-dev)
endif()
