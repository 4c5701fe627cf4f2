# Run by CPack once it has made the .debs (CPACK_POST_BUILD_SCRIPTS): what its
# DEB generator (CMake 3.25) cannot write. Each package is unpacked with
# dpkg-deb, finished and built again:
# - the Multi-Arch field that CPACK_CORVANE_<COMPONENT>_MULTIARCH names;
# - for the shared libraries, the symbols file (from dpkg-gensymbols and
#   debian/'s template, which lists no symbol: every symbol at this version,
#   so a program never depends on too old a one),
#   and no maintainer scripts: CPack writes a postinst and a postrm that
#   call ldconfig for any library below /usr/lib, where Debian wants only
#   the ldconfig trigger that the package already has.
function(finish_deb component deb)
  set(name ${CPACK_DEBIAN_${component}_PACKAGE_NAME})
  set(root ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/finish/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${root} COMMAND_ERROR_IS_FATAL ANY)
  set(control ${root}/DEBIAN)

  set(multiarch ${CPACK_CORVANE_${component}_MULTIARCH})
  if(multiarch)
    file(READ ${control}/control fields)
    string(STRIP "${fields}" fields)
    file(WRITE ${control}/control "${fields}\nMulti-Arch: ${multiarch}\n")
  endif()

  if(component MATCHES "^(RUNTIME|QT)$")
    file(REMOVE ${control}/postinst ${control}/postrm)
    # From debian/'s template, as dh_makeshlibs makes it.
    execute_process(COMMAND dpkg-gensymbols -q -p${name} -P${root} -v${CPACK_PACKAGE_VERSION}
      -I${CPACK_CORVANE_SOURCE_DIR}/debian/${name}.symbols -O${control}/symbols
      COMMAND_ERROR_IS_FATAL ANY)
  endif()

  execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(file_name ${deb} NAME)
  foreach(component IN LISTS CPACK_CORVANE_COMPONENTS)
    if(file_name MATCHES "^${CPACK_DEBIAN_${component}_PACKAGE_NAME}_")
      finish_deb(${component} ${deb})
    endif()
  endforeach()
endforeach()
