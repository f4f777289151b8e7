# Build conventions shared by every folder.
#
#   zolt_library(NAME SOURCES ... [DEPS ...] [SYSTEM_DEPS ...])
#       static library; folder src/lib/zolt/txt gives the target zolt_txt by convention.
#   zolt_folder_library(NAME [DEPS ...] [SYSTEM_DEPS ...] [EXCLUDE file.cpp ...])
#       static library of the folder's sources (less those excluded), or an interface library
#       when the folder has none.
#   zolt_folder_joins(LIBRARY NAME)
#       the folder's sources go into LIBRARY of another folder; NAME is another name of it.
#   zolt_test(NAME SOURCES ... [DEPS ...] [PROPERTIES ...] [TSAN])
#       GoogleTest executable registered with CTest, PROPERTIES set on each of its test cases; TSAN
#       also builds it in the ThreadSanitizer tree.
#   zolt_bench(NAME SOURCES ... [DEPS ...])
#       Google Benchmark executable; the target benchmarks builds them all, bundles every bundle.
#   zolt_fuzz(NAME SOURCES ... [DEPS ...])

get_filename_component(ZOLT_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

add_compile_options(-Wall -Wextra -ffp-contract=off -msse2 -fno-strict-aliasing)
# The one switch that makes every warning an error, in every tree; a third-party header's
# report is silenced where that header is included, with a comment saying why.
if(ZOLT_WERROR)
  add_compile_options(-Werror)
endif()
# Source-file texts (__FILE__, in every log line) start at the top of the source tree, so that
# builds are the same wherever the tree lies and logs tell nothing of the build machine.
add_compile_options(-fmacro-prefix-map=${ZOLT_ROOT}/=)
# Every tree links with LLVM's linker, lld: an ASan test executable links in about half the CPU
# time of the GNU linker and a third of its wall time.
add_link_options(-fuse-ld=lld)
# The bundles of a tree that is not a test tree are linked by the GNU linker where it packs
# relative relocations (DT_RELR, with the version need the C library's loader asks for).
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=bfd;-Wl,-z,pack-relative-relocs" ZOLT_PACKED_RELOCS)
include_directories(${ZOLT_ROOT}/src/lib ${ZOLT_ROOT}/src ${ZOLT_ROOT}/src/plugins ${ZOLT_ROOT}/src/app)

# The sanitizer and fuzz trees are for tests: -O1 with line tables only (stack traces keep their
# file and line) compiles in about half the time of RelWithDebInfo. Without fast-math the numeric
# results are the same at either level.
if((ZOLT_SANITIZE OR ZOLT_TSAN OR ZOLT_FUZZ) AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
# In the sanitizer trees the code of test/ (the tests, their doubles and test effects) is compiled
# unoptimised, in about half the time again; the libraries it exercises keep -O1.
set(ZOLT_TEST_CODE_OPTIONS "")
if((ZOLT_SANITIZE OR ZOLT_TSAN) AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(ZOLT_TEST_CODE_OPTIONS -O0)
endif()

# Outside the test trees the code of src/ (what the bundles are made of) has a section for each
# function and each datum, so that a bundle's link leaves out what it never reaches
# (--gc-sections, cmake/ZoltBundle.cmake); the code generated is the same.
set(ZOLT_SHIPPED_CODE_OPTIONS "")
if(NOT (ZOLT_SANITIZE OR ZOLT_TSAN OR ZOLT_FUZZ))
  set(ZOLT_SHIPPED_CODE_OPTIONS -ffunction-sections -fdata-sections)
endif()

if(ZOLT_TSAN)
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
elseif(ZOLT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
elseif(ZOLT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# What the test trees leave on disk. A sanitized program carries a source record for every check,
# each with pointers that a position-independent executable relocates at load: 1.4 million
# relative relocations, a third of a large test program. The ASan and fuzz trees link their
# programs at a fixed address, resolving them at link time; shared objects (the bundles, the
# stand-ins) stay position-independent, and the Release tree keeps PIE programs.
if(ZOLT_SANITIZE OR ZOLT_FUZZ)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()
# Static libraries are thin archives, which name their objects where the build put them in place
# of holding a second copy of each.
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# zolt_add_all_folders(<top> [COMPILE_OPTIONS <option> ...]): every folder below <top> with a
# CMakeLists.txt, sorted; COMPILE_OPTIONS are added to those folders' compiles alone.
function(zolt_add_all_folders top)
  cmake_parse_arguments(A "" "" "COMPILE_OPTIONS" ${ARGN})
  get_directory_property(_saved COMPILE_OPTIONS)
  if(A_COMPILE_OPTIONS)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_saved};${A_COMPILE_OPTIONS}")
  endif()
  file(GLOB_RECURSE _lists RELATIVE ${ZOLT_ROOT} CONFIGURE_DEPENDS ${ZOLT_ROOT}/${top}/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l IN LISTS _lists)
    get_filename_component(_d ${_l} DIRECTORY)
    add_subdirectory(${ZOLT_ROOT}/${_d} ${CMAKE_BINARY_DIR}/${_d})
  endforeach()
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_saved}")
endfunction()

function(zolt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM_DEPS})
endfunction()

# PROPERTIES: further test properties of each test case.
function(zolt_test name)
  cmake_parse_arguments(A "TSAN" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  if(ZOLT_FUZZ)
    return()
  endif()
  if(ZOLT_TSAN AND NOT A_TSAN)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} zolt_test_support GTest::gtest Threads::Threads)
  # Where code is compiled for size (cmake/ZoltSizeCode.cmake), such an object of a library keeps
  # its own copies of members of the standard strings that the C++ library exports: the C++
  # library comes first in the link, so that no library member is taken in for them alone (a
  # member the test never calls can need what only a product defines).
  if(ZOLT_SIZE_CODE_OPTIONS)
    target_link_options(${name} PRIVATE -Wl,--push-state,--no-as-needed,-lstdc++,--pop-state)
  endif()
  # A test that calls GTEST_SKIP is reported as skipped, not as passed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "$<IF:$<BOOL:${A_TSAN}>,tsan,unit>" ${A_PROPERTIES}
                       SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(ZOLT_TSAN)
    set_property(GLOBAL APPEND PROPERTY ZOLT_TSAN_TESTS ${name})
  endif()
  # In the unsanitized tree the program also runs whole, as one process (label whole): a case that
  # passes alone but fails after its neighbours, or the other way round, fails it.
  if(NOT ZOLT_SANITIZE AND NOT ZOLT_TSAN)
    add_test(NAME whole.${name} COMMAND ${name})
    set_tests_properties(whole.${name} PROPERTIES LABELS whole ${A_PROPERTIES})
  endif()
endfunction()

# In an unsanitized tree each benchmark is also a test (label bench) that runs every case once,
# for one iteration: a benchmark that no longer runs, or a case that reports an error, fails it.
function(zolt_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY ZOLT_BENCH_TARGETS ${name})
  if(NOT ZOLT_SANITIZE)
    add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0 --benchmark_repetitions=1)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  endif()
endfunction()

function(zolt_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY ZOLT_FUZZ_TARGETS ${name})
endfunction()

# A library or test of all the C/C++ sources of the calling folder (not its subfolders), so that
# several people can add files to one folder without editing its CMakeLists.txt.
function(zolt_folder_sources out)
  file(GLOB _s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(SORT _s)
  set(${out} ${_s} PARENT_SCOPE)
endfunction()

function(zolt_folder_library name)
  cmake_parse_arguments(A "" "" "DEPS;SYSTEM_DEPS;EXCLUDE" ${ARGN})
  zolt_folder_sources(_s)
  foreach(_x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM _s ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(_s)
    add_library(${name} STATIC ${_s})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_SYSTEM_DEPS})
  endif()
endfunction()

# Folders whose code uses each other both ways build one library: each adds its sources to the
# library of the first folder, and its own library name becomes another name of that one.
function(zolt_folder_joins library name)
  zolt_folder_sources(_s)
  target_sources(${library} PRIVATE ${_s})
  add_library(${name} ALIAS ${library})
endfunction()

function(zolt_folder_test name)
  cmake_parse_arguments(A "TSAN" "" "DEPS;PROPERTIES" ${ARGN})
  zolt_folder_sources(_s)
  if(NOT _s)
    return()
  endif()
  if(A_TSAN)
    zolt_test(${name} SOURCES ${_s} DEPS ${A_DEPS} PROPERTIES ${A_PROPERTIES} TSAN)
  else()
    zolt_test(${name} SOURCES ${_s} DEPS ${A_DEPS} PROPERTIES ${A_PROPERTIES})
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/ZoltBundle.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltAppBundle.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltInstallerPayload.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltSkin.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltSizeCode.cmake)
# The guard of the editions and revisions reads the includes of every folder with code.
set(ZOLT_EDITION_SCAN ${ZOLT_ROOT}/src ${ZOLT_ROOT}/tools ${ZOLT_ROOT}/test ${ZOLT_ROOT}/bench ${ZOLT_ROOT}/fuzz)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltEdition.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltProduct.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltLayering.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZoltLocalDebs.cmake)
