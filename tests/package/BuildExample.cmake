# cmake -P script: builds the examples the way a consumer of one kind would,
# then runs engine_info against the installed engine: it must find every one
# of the entry points in Debian's libVLC 3.0. With CLIP_MAKER, also
# play_headless on a one-second clip: it must report opening, playing, the end;
# on a text file named .mp4 it must end with 1 and say it is not a media file;
# media_info on the clip must parse it and name its video track's codec; and the
# examples of RunHandleExamples.cmake.
#   -DMODE=find-package-static|find-package-shared|add-subdirectory|fetchcontent|pkg-config
#   -DSOURCE_DIR=<Corvane's sources> -DWORK_DIR=<scratch> -DPREFIX=<both forms installed>
#   -DGENERATOR=<generator> -DCXX_COMPILER=<compiler> -DNO_REGISTRY=<a path that does not exist>
#   [-DCLIP_MAKER=<MakeClip> -DOLD_ENGINE_REGISTRY=<a registry naming a 2.1 stub engine>]
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(examples ${SOURCE_DIR}/examples)
set(configure ${CMAKE_COMMAND} -G ${GENERATOR} -B ${WORK_DIR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  # Proves that a consumer's build needs neither: only the library is built.
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
set(program ${WORK_DIR}/engine_info)
set(linked_shared FALSE)

if(MODE STREQUAL "find-package-static")
  run(${configure} -S ${examples} -DCMAKE_PREFIX_PATH=${PREFIX} -DBUILD_SHARED_LIBS=OFF)
elseif(MODE STREQUAL "find-package-shared")
  run(${configure} -S ${examples} -DCMAKE_PREFIX_PATH=${PREFIX} -DBUILD_SHARED_LIBS=ON)
  set(linked_shared TRUE)
elseif(MODE STREQUAL "add-subdirectory" OR MODE STREQUAL "fetchcontent")
  run(${configure} -S ${CMAKE_CURRENT_LIST_DIR}/with-sources -DCORVANE_SOURCE_DIR=${SOURCE_DIR}
    -DHOW=${MODE})
  set(program ${WORK_DIR}/examples/engine_info)
elseif(MODE STREQUAL "pkg-config")
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs corvane
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND pkg-config --variable=libdir corvane
    OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${WORK_DIR})
  run(${CXX_COMPILER} -std=c++20 ${examples}/engine_info.cpp -o ${program} ${flags}
    -Wl,-rpath,${libdir})
  set(linked_shared TRUE)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
if(NOT MODE STREQUAL "pkg-config")
  run(${CMAKE_COMMAND} --build ${WORK_DIR} --parallel 3)
endif()

# The form asked for is the one linked.
execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
if(dynamic MATCHES "NEEDED.*libcorvane")
  set(shared TRUE)
else()
  set(shared FALSE)
endif()
if(NOT shared STREQUAL linked_shared)
  message(FATAL_ERROR "${MODE}: linked shared: ${shared}, expected ${linked_shared}")
endif()

# No registry file: the engine is found where Debian installs it.
set(ENV{CORVANE_REGISTRY} ${NO_REGISTRY})
execute_process(COMMAND ${program} OUTPUT_VARIABLE output RESULT_VARIABLE status)
message("${output}")
# Every entry point of the table, however many the list has.
if(NOT status EQUAL 0 OR NOT output MATCHES "\n([0-9]+) of ([0-9]+) entry points are the engine's own\n"
    OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "${MODE}: engine_info ended with ${status}")
endif()

if(CLIP_MAKER)
  set(clip ${WORK_DIR}/clip.y4m)
  run(${CLIP_MAKER} ${clip} 1 FF0000 0000FF)
  cmake_path(GET program PARENT_PATH examples_dir)
  execute_process(COMMAND ${examples_dir}/play_headless ${clip} 30
    OUTPUT_VARIABLE output RESULT_VARIABLE status)
  message("${output}")
  if(NOT status EQUAL 0 OR NOT output MATCHES "^state: opening\nstate: playing\nstate: ended\n")
    message(FATAL_ERROR "${MODE}: play_headless ended with ${status}")
  endif()

  set(notes ${WORK_DIR}/notes.mp4)
  file(WRITE ${notes} "Not a media file, only notes.\n")
  execute_process(COMMAND ${examples_dir}/play_headless ${notes} 30
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "play_headless: [^\n]*notes.mp4: not a media file\n")
    message(FATAL_ERROR "${MODE}: play_headless on a text file ended with ${status}: ${errors}")
  endif()

  execute_process(COMMAND ${examples_dir}/media_info ${clip}
    OUTPUT_VARIABLE output RESULT_VARIABLE status)
  message("${output}")
  if(NOT status EQUAL 0 OR NOT output MATCHES "^type: file\n"
     OR NOT output MATCHES "\ntrack [0-9]+: video, I420 \\([^\n]+\\), 160x120\n")
    message(FATAL_ERROR "${MODE}: media_info ended with ${status}")
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/RunHandleExamples.cmake)
endif()
