# cmake -P script: a prefix holding both forms of the library, as the .deb
# does: this build tree's and a build of the library alone in the other form
# (OTHER_SHARED), configured where neither Qt nor GoogleTest can be found.
#   -DBUILD_DIR=<this tree> -DSOURCE_DIR=<Corvane's sources> -DWORK_DIR=<scratch>
#   -DGENERATOR=<generator> -DCXX_COMPILER=<compiler> -DPREFIX=<prefix> -DOTHER_SHARED=ON|OFF
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE ${WORK_DIR} ${PREFIX})

foreach(component runtime dev)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component ${component})
endforeach()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=${OTHER_SHARED}
  -DCORVANE_BUILD_APP=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR} --parallel 3)
run(${CMAKE_COMMAND} --install ${WORK_DIR} --prefix ${PREFIX})
