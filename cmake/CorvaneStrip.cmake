# corvane_strip_installed(<target> <destination> <component>): when the
# install strips (CPack, `cmake --install --strip`), finish what CMake's own
# strip leaves, as Debian's dh_strip does: the .comment section (the
# compilers' names and versions) goes from every ELF file, and a static
# library, which CMake does not strip, loses its debug information.
function(corvane_strip_installed target destination component)
  if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set(options "--strip-debug --enable-deterministic-archives")
  endif()
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" ${options} --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
endfunction()
