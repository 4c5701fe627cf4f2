# `docs`: the API documentation of the public headers, with Doxygen, into
# <tree>/docs/html. Any warning (an undocumented declaration included)
# fails the target.
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  return()
endif()
set(CORVANE_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
configure_file(docs/Doxyfile.in ${CORVANE_DOCS_DIR}/Doxyfile @ONLY)
# Doxygen reads the public headers, the generated ones too, from one
# directory: it names a directory's page after its path below the
# directories it reads, which would otherwise hold the build tree's. Both
# start afresh, as Doxygen leaves the pages of a former run in place.
set(headers ${CORVANE_DOCS_DIR}/include/corvane)
add_custom_target(docs
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${headers} ${CORVANE_DOCS_DIR}/html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/binding/include/corvane
    ${PROJECT_BINARY_DIR}/binding/include/corvane ${headers}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/qt/include/corvane/qt
    ${headers}/qt
  COMMAND Doxygen::doxygen ${CORVANE_DOCS_DIR}/Doxyfile
  WORKING_DIRECTORY ${CORVANE_DOCS_DIR}
  COMMENT "API documentation: ${CORVANE_DOCS_DIR}/html/index.html"
  VERBATIM)

# Installed in the component "doc" (the package libcorvane-doc): the HTML once
# the target has run, and the sources of the examples.
include(GNUInstallDirs)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/libcorvane-doc)
install(DIRECTORY ${CORVANE_DOCS_DIR}/html DESTINATION ${doc_dir} COMPONENT doc OPTIONAL)
# Doxygen writes some of its search index twice under two names: the
# second of each becomes a link to the first.
install(CODE "set(html \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${doc_dir}/html\")
include(${PROJECT_SOURCE_DIR}/cmake/CorvaneLinkDuplicates.cmake)" COMPONENT doc)
install(DIRECTORY examples/ DESTINATION ${doc_dir}/examples COMPONENT doc)
# Its registration with doc-base, so documentation browsers list it.
set(doc_full_dir ${CMAKE_INSTALL_FULL_DATADIR}/doc/libcorvane-doc)
configure_file(docs/corvane-api.doc-base.in ${CORVANE_DOCS_DIR}/corvane-api @ONLY)
install(FILES ${CORVANE_DOCS_DIR}/corvane-api
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base COMPONENT doc)
