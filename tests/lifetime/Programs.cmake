set(corvane_lifetime_programs
  GlobalConstructor ConstructorFunction DestructorAfterMain SinkAfterMain SubscriptionAfterMain)

# corvane_add_lifetime_tests(<registry file> <form>): the lifetime
# programs linked to Corvane::binding, each a ctest test that loads the
# engine the registry file names (a stub engine, version 2.1.0). <form> names
# the library's form in the tests' names.
function(corvane_add_lifetime_tests registry form)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  # Both programs load before main and use the engine in it.
  set(expect_GlobalConstructor "^before main: engine 2.1.0 from [^\n]*\nin main: engine 2.1.0")
  set(expect_ConstructorFunction "${expect_GlobalConstructor}")
  set(expect_DestructorAfterMain "^in main: engine 2.1.0 from [^\n]*\nafter main: engine [^\n]*, error \"\"\n$")
  set(expect_SinkAfterMain "^in main: engine 2.1.0 from [^\n]*\nafter main: sink removed\n$")
  set(expect_SubscriptionAfterMain "^in main: engine 2.1.0 from [^\n]*\nafter main: subscription ended\n$")
  foreach(program ${corvane_lifetime_programs})
    set(target Lifetime${program})
    add_executable(${target} ${dir}/${program}.cpp)
    target_link_libraries(${target} PRIVATE Corvane::binding)
    add_test(NAME lifetime.${form}.${program}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DREGISTRY=${registry}
        "-DEXPECT=${expect_${program}}" -P ${dir}/Expect.cmake)
    if(TARGET corvane_gtests)
      add_dependencies(corvane_gtests ${target})
    endif()
  endforeach()
endfunction()
