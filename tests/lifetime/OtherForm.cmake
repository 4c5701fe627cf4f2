# cmake -P script: builds other-form/ (the lifetime programs and the library
# in the other form, with this build's compiler and flags) and runs its tests.
#   -DSOURCE_DIR=<Corvane's sources> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#   -DCXX_COMPILER=<compiler> -DBUILD_TYPE=<type> -DCXX_FLAGS=<flags> -DLINKER_FLAGS=<flags>
#   -DSHARED=ON|OFF -DFORM=<name> -DREGISTRY=<registry file> -DSTRICT=ON|OFF
include(${CMAKE_CURRENT_LIST_DIR}/../package/Run.cmake)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/other-form -B ${WORK_DIR} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}" -DBUILD_SHARED_LIBS=${SHARED}
  -DCORVANE_SOURCE_DIR=${SOURCE_DIR} -DFORM=${FORM} -DREGISTRY=${REGISTRY} -DCORVANE_STRICT=${STRICT}
  -DCMAKE_SKIP_INSTALL_RULES=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR} --parallel 3)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR} ${CMAKE_CTEST_COMMAND} --output-on-failure)
