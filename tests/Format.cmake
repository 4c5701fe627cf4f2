# cmake -P script: every C and C++ source of the tree is laid out as
# .clang-format says; the differences are printed.
#   -DSOURCE_DIR=<Corvane's sources> -DCLANG_FORMAT=<clang-format-14>
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format-14 not found: tools/setup installs it")
endif()
set(globs)
foreach(dir app bench binding examples tests)
  foreach(ext c cpp h hpp)
    list(APPEND globs ${SOURCE_DIR}/${dir}/*.${ext})
  endforeach()
endforeach()
file(GLOB_RECURSE sources ${globs})
list(LENGTH sources count)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not laid out as .clang-format says (clang-format-14 -i fixes it)")
endif()
message("${count} files laid out as .clang-format says")
