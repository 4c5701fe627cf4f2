# cmake -P script: the shared form on Windows, as a consumer gets it: the
# library alone built as libcorvane.dll with its import library, exporting
# corvane's public API only; then the consumer links it through find_package
# and runs under Wine with the DLL beside it.
#   -DSOURCE_DIR=<Corvane's sources> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#   -DTOOLCHAIN=<toolchain file> -DEMULATOR=<runner> -DOBJDUMP=<objdump>
#   -DCONSUMER_DIR=<tests/package/consumer>
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(tree ${WORK_DIR}/library)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -G ${GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DCORVANE_BUILD_APP=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
run(${CMAKE_COMMAND} --build ${tree} --parallel 3)

set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${tree} --prefix ${prefix})
foreach(file bin/libcorvane.dll lib/libcorvane.dll.a)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${prefix}/bin/libcorvane.dll
  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
# The names, in the table that follows the addresses.
string(FIND "${headers}" "[Ordinal/Name Pointer] Table" names_start)
string(SUBSTRING "${headers}" ${names_start} -1 names)
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" exports "${names}")
list(LENGTH exports count)
if(count LESS 20)
  message(FATAL_ERROR "libcorvane.dll exports ${count} names")
endif()
foreach(export IN LISTS exports)
  # Functions (const members too) and data, and the typeinfo and vtables of
  # corvane's public classes; of corvane::detail only the compiled halves of
  # the public inline calls (the *Compiled structs, QuietCallbacks); no fallback
  # routine, no platform seam.
  if(export MATCHES "\\] _ZN7corvane6detail([0-9]+[A-Za-z]+Compiled[0-9]+[A-Za-z]+E|14QuietCallbacks[CD])")
    continue()
  endif()
  if(NOT export MATCHES "\\] _Z(T[ISV])?NK?7corvane" OR export MATCHES "detail|Fallback|Platform")
    message(SEND_ERROR "exported, but not public: ${export}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
  -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_FIND_ROOT_PATH=${prefix} -DBUILD_SHARED_LIBS=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
file(COPY ${prefix}/bin/libcorvane.dll DESTINATION ${WORK_DIR}/consumer)
run(${EMULATOR} ${WORK_DIR}/consumer/consumer.exe)
