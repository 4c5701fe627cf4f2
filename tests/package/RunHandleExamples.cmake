# Included by BuildExample.cmake once the examples are built: runs those of
# the handles beyond the core. `examples_dir` holds them; OLD_ENGINE_REGISTRY
# is a registry file that names a 2.1 stub engine.

# The equalizer on Debian's engine lists its presets; on a 2.1 engine it
# gives the typed answer and ends with 1, and the stand-in box (a line on
# standard error on Linux) never shows.
execute_process(COMMAND ${examples_dir}/equalizer OUTPUT_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0 OR NOT output MATCHES "^18 presets\npreset 0: Flat\n.*\n10 bands\n")
  message(FATAL_ERROR "${MODE}: equalizer ended with ${status}")
endif()
set(ENV{CORVANE_REGISTRY} ${OLD_ENGINE_REGISTRY})
execute_process(COMMAND ${examples_dir}/equalizer
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
set(ENV{CORVANE_REGISTRY} ${NO_REGISTRY})
if(NOT status EQUAL 1 OR NOT output STREQUAL "" OR NOT errors STREQUAL
   "equalizer: needs a newer engine: libvlc_audio_equalizer_get_preset_count needs libVLC 2.2.0\n")
  message(FATAL_ERROR "${MODE}: equalizer on a 2.1 engine ended with ${status}: ${errors}")
endif()

# Two generated clips through the list player: each starts and ends in turn,
# then the list is played.
set(first ${WORK_DIR}/first.y4m)
set(second ${WORK_DIR}/second.y4m)
run(${CLIP_MAKER} ${first} 1 FF0000 0000FF)
run(${CLIP_MAKER} ${second} 1 00FF00 FFFFFF)
execute_process(COMMAND ${examples_dir}/playlist ${first} ${second}
  OUTPUT_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0 OR NOT output STREQUAL
   "item 1: ${first}\nitem 1: ended\nitem 2: ${second}\nitem 2: ended\nlist: played\n")
  message(FATAL_ERROR "${MODE}: playlist ended with ${status}")
endif()

# A clip of red and blue bars into memory: frames counted, the first one
# written as a PPM whose left and right halves are the clip's colours.
set(image ${WORK_DIR}/first-frame.ppm)
execute_process(COMMAND ${examples_dir}/render_to_memory ${first} ${image}
  OUTPUT_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0 OR NOT output MATCHES "^frames: [1-9][0-9]*\nfirst frame: 160x120, written to ")
  message(FATAL_ERROR "${MODE}: render_to_memory ended with ${status}")
endif()
# "P6\n160 120\n255\n" is 15 bytes; then 3 bytes a pixel, row by row.
file(READ ${image} left OFFSET 28935 LIMIT 3 HEX)
file(READ ${image} right OFFSET 29175 LIMIT 3 HEX)
if(NOT left MATCHES "^f[0-9a-f]0[0-7]0[0-7]$" OR NOT right MATCHES "^0[0-7]0[0-7]f[0-9a-f]$")
  message(FATAL_ERROR "${MODE}: render_to_memory's first frame is ${left} and ${right}, "
    "not the clip's red and blue")
endif()
