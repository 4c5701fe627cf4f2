# cmake -P script: a consumer compiling the installed headers as C++17 gets
# one clear message that they need C++20, and nothing after it.
#   -DCXX_COMPILER=<compiler> -DPREFIX=<installed prefix> -DWORK_DIR=<scratch>
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(header CorvaneUnit.h Engine.h)
  file(WRITE ${WORK_DIR}/uses-${header}.cpp "#include <corvane/${header}>\nint main() {}\n")
  execute_process(COMMAND ${CXX_COMPILER} -std=c++17 -fsyntax-only -I${PREFIX}/include
      ${WORK_DIR}/uses-${header}.cpp
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(REGEX MATCHALL "error:" error_lines "${errors}")
  list(LENGTH error_lines count)
  if(status EQUAL 0 OR NOT errors MATCHES "Corvane's headers need C\\+\\+20" OR count GREATER 2)
    message(FATAL_ERROR "${header} as C++17: status ${status}, ${count} errors:\n${errors}")
  endif()
endforeach()
