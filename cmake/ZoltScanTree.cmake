# cmake -DROOT=<source tree> -DSCAN_DIR=<build tree> -DTARGETS=<target,target...> [-DLAUNCHER=<compiler launcher>]
#       -P ZoltScanTree.cmake
# Configures (once) and builds the unsanitized VST 2 bundles that the foreign scanner reads.
# The scanner only opens a bundle and asks it for its names and counts: the tree is compiled
# unoptimised and without debug information (build type ZoltScan, -O0), in about a third of the
# time of an optimised build. Assertions are off, as in every other tree and in the shipped bundles.
if(NOT EXISTS "${SCAN_DIR}/build.ninja")
  set(_launch "")
  if(LAUNCHER)
    set(_launch "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}" "-DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${ROOT}" -B "${SCAN_DIR}" -G Ninja -DZOLT_SANITIZE=OFF -DZOLT_BENCH=OFF
                          -DCMAKE_BUILD_TYPE=ZoltScan "-DCMAKE_CXX_FLAGS_ZOLTSCAN=-O0 -DNDEBUG" "-DCMAKE_C_FLAGS_ZOLTSCAN=-O0 -DNDEBUG"
                          ${_launch} RESULT_VARIABLE _r)
  if(_r)
    message(FATAL_ERROR "the scan tree ${SCAN_DIR} did not configure")
  endif()
endif()
string(REPLACE "," ";" _targets "${TARGETS}")
if(NOT _targets)
  message(FATAL_ERROR "no scan bundles named")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${SCAN_DIR}" --target ${_targets} RESULT_VARIABLE _r)
if(_r)
  message(FATAL_ERROR "the scan bundles in ${SCAN_DIR} did not build")
endif()
