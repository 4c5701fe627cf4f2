# The prefix a pkg-config file names, in pc_prefix: below /usr, the system's
# own directories, which pkg-config leaves out of the flags it prints;
# elsewhere relative to the file's own place, so the prefix can move.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(pc_prefix /usr)
else()
  file(RELATIVE_PATH pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  set(pc_prefix "\${pcfiledir}/${pc_prefix}")
endif()
