# corvane_gzip(<input> <output>): compresses a file at configure time as
# Debian's tools do (gzip -9n: neither the name nor a time stamp inside, so
# the packages are reproducible). A change of the input reconfigures.
function(corvane_gzip input output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  execute_process(COMMAND gzip -9nc ${input} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
