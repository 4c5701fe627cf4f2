# cmake -P script: the 32-bit installer, for the tests that meet it beside
# the 64-bit one: a tree of its own from the same sources with the 32-bit
# toolchain, the player without tests, and CPack's NSIS generator. The tree
# is kept between runs, so a later run builds only what changed.
#   -DSOURCE_DIR=<Corvane's sources> -DWORK_DIR=<tree> -DGENERATOR=<generator>
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
  -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR} --target DemoCorvane --parallel 3)
file(REMOVE_RECURSE ${WORK_DIR}/packages)
run(${CMAKE_CPACK_COMMAND} -G NSIS --config ${WORK_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
