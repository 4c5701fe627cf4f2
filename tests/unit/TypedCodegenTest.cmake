# cmake -P script: the machine code of each Typed<Name> function of an object
# file is the same as that of its Raw<Name> twin (TypedCodegen.cpp).
#   -DOBJECT=<object file> -DOBJDUMP=<objdump>
execute_process(COMMAND ${OBJDUMP} -d -r --no-show-raw-insn --no-addresses ${OBJECT}
  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
# Each function: "<Name>:" and its lines up to the next empty line.
string(REGEX MATCHALL "<(Raw|Typed)[A-Za-z]+>:\n[^\n]+(\n[^\n]+)*" functions "${listing}")
set(pairs 0)
foreach(function IN LISTS functions)
  string(REGEX MATCH "^<(Raw|Typed)([A-Za-z]+)>:\n" head "${function}")
  set(kind ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  string(REPLACE "${head}" "" body "${function}")
  # Not the code: the disassembler's notes of where a jump lands, which name
  # the function, and the padding to the next function's alignment.
  string(REGEX REPLACE " *# <[^>\n]*>" "" body "${body}")
  # A branch inside the function names the function and an offset, which the
  # padding before its target (dropped below) may shift.
  string(REGEX REPLACE "<(Raw|Typed)${name}\\+0x[0-9a-f]+>" "<a place in it>" body "${body}")
  string(REGEX REPLACE "\n[^\n]*(nop|xchg +%ax,%ax)[^\n]*" "" body "\n${body}")
  set(${kind}_${name} "${body}")
  if(kind STREQUAL "Typed")
    math(EXPR pairs "${pairs} + 1")
  endif()
endforeach()
if(pairs LESS 5)
  message(FATAL_ERROR "only ${pairs} typed functions found in ${OBJECT}:\n${listing}")
endif()
foreach(function IN LISTS functions)
  if(function MATCHES "^<Typed([A-Za-z]+)>:")
    set(name ${CMAKE_MATCH_1})
    if(NOT "${Typed_${name}}" STREQUAL "${Raw_${name}}")
      message(SEND_ERROR "Typed${name} differs from Raw${name}:\n${Typed_${name}}\n--- raw:\n${Raw_${name}}")
    else()
      message("${name}:\n${Typed_${name}}")
    endif()
  endif()
endforeach()
