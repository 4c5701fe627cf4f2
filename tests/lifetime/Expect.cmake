# cmake -P script: runs PROGRAM with CORVANE_REGISTRY=REGISTRY; passes when it
# ends with status 0 (a crash in the exit handlers included) and its output
# matches EXPECT.
set(ENV{CORVANE_REGISTRY} ${REGISTRY})
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "${PROGRAM}: output does not match ${EXPECT}")
endif()
