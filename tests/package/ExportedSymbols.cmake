# cmake -P script: the shared library exports Corvane's public API and
# nothing else: of corvane::detail only the compiled halves of the public
# inline calls (the *Compiled structs, QuietCallbacks), no fallback routine, no
# platform seam, nothing of the C++ runtime.   -DLIBRARY=<libcorvane.so>
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND nm -D --defined-only --demangle ${LIBRARY}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" symbols "${symbols}")
string(REPLACE "\n" ";" symbols "${symbols}")
set(names)
foreach(line IN LISTS symbols)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
  if(NOT name MATCHES "^((typeinfo|typeinfo name|vtable) for )?corvane::" OR
     (name MATCHES "detail::|Fallback|Platform" AND
      NOT name MATCHES "^corvane::detail::([A-Za-z]+Compiled::[A-Za-z]+|QuietCallbacks::~?QuietCallbacks)\\("))
    message(SEND_ERROR "exported, but not public: ${line}")
  endif()
  list(APPEND names "${name}")
endforeach()
# A sample of the pinned API: data, functions, the table.
foreach(expected "corvane::EntryPoints" "corvane::EngineLastError[abi:cxx11]" "corvane::EngineHandle"
    "corvane::LoadEngineLibrary(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)"
    "corvane::EntryPointState(unsigned long)")
  if(NOT expected IN_LIST names)
    message(SEND_ERROR "not exported: ${expected}")
  endif()
endforeach()
list(LENGTH names count)
message("${count} symbols exported")
