# `docs`: the API documentation of the public headers, with Doxygen, into
# <tree>/docs/html. Any warning (an undocumented declaration included)
# fails the target.
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  return()
endif()
set(CORVANE_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
configure_file(docs/Doxyfile.in ${CORVANE_DOCS_DIR}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND Doxygen::doxygen ${CORVANE_DOCS_DIR}/Doxyfile
  WORKING_DIRECTORY ${CORVANE_DOCS_DIR}
  COMMENT "API documentation: ${CORVANE_DOCS_DIR}/html/index.html"
  VERBATIM)
