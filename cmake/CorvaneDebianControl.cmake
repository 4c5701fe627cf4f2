# corvane_debian_fields(<package> <prefix>): the fields of the paragraph of
# debian/control whose Package (or Source) is <package>, as <prefix>_<Field>
# in the caller's scope: a folded field's lines joined by newlines without
# their leading space, a line of a lone "." made empty. debian/control is
# the one description of the packages; the CPack recipe takes it from there.
# A change of the file reconfigures.
function(corvane_debian_fields package prefix)
  set(control ${PROJECT_SOURCE_DIR}/debian/control)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${control})
  file(READ ${control} text)
  string(REPLACE "." "\\." name "${package}")
  string(REGEX MATCH "(^|\n)(Package|Source): ${name}\n([^\n]+\n)*" paragraph "${text}")
  if(NOT paragraph)
    message(FATAL_ERROR "debian/control has no package ${package}")
  endif()
  string(REGEX MATCHALL "[A-Za-z-]+:[^\n]*(\n [^\n]*)*" fields "${paragraph}")
  foreach(field IN LISTS fields)
    string(REGEX MATCH "^([A-Za-z-]+): *" label "${field}")
    string(LENGTH "${label}" start)
    string(SUBSTRING "${field}" ${start} -1 value)
    string(REPLACE "\n .\n" "\n\n" value "${value}")
    string(REPLACE "\n " "\n" value "${value}")
    set(${prefix}_${CMAKE_MATCH_1} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()
