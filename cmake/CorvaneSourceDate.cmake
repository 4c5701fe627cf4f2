# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE):
# unless the caller has set SOURCE_DATE_EPOCH, it is the time of the last
# commit (or, outside a git checkout, of debian/changelog's latest entry),
# so that every time stamp in the packages, and the packages themselves,
# are the same in every build of the same sources.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(COMMAND git log -1 --format=%ct
  WORKING_DIRECTORY ${CPACK_CORVANE_SOURCE_DIR}
  OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT time MATCHES "^[0-9]+$")
  execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_CORVANE_SOURCE_DIR}/debian/changelog -STimestamp
    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${time})
