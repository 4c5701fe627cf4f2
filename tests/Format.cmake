# cmake -P script: every C and C++ source of the tree is laid out as
# .clang-format says, every shell script as shfmt lays it out by
# .editorconfig; the differences are printed.
#   -DSOURCE_DIR=<Corvane's sources> -DCLANG_FORMAT=<clang-format-14> -DSHFMT=<shfmt>
if(NOT CLANG_FORMAT OR NOT SHFMT)
  message(FATAL_ERROR "clang-format-14 or shfmt not found: tools/setup installs them")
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

# shfmt finds the scripts by their names and their #! lines.
execute_process(COMMAND ${SHFMT} -f .ci bench cmake tests tools
  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE scripts COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" scripts "${scripts}")
list(REMOVE_ITEM scripts "")
list(LENGTH scripts count)
execute_process(COMMAND ${SHFMT} -d ${scripts} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not laid out as shfmt lays it out by .editorconfig (shfmt -w fixes it)")
endif()
message("${count} shell scripts laid out as .editorconfig says")
