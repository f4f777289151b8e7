# A header added to a revision (src/gadget/rev2/gadget/Widget.h, replacing src/gadget/Widget.h)
# reaches every object that includes it, through ninja and through ccache in direct mode: the toy
# project src/ (the library gadget, its revision gadget_r2 with a Widget.cpp of its own, and the
# program show over the revision, which prints the layout as the library and as itself see it)
# is built in one tree, the header is added, and then
#   a second tree, built from scratch on the cache that holds the first tree's objects,
#   the first tree, built again by ninja,
# must both see the revision's layout; with the header taken away again, the first tree the old.
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/src/ DESTINATION ${WORK}/src)
# The project's folders are found by their CMakeLists.txt: the fixture's are written here.
file(WRITE ${WORK}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(RevisionRebuild LANGUAGES CXX)
include(${ZOLT_ROOT}/cmake/ZoltEdition.cmake)
add_subdirectory(gadget)
add_executable(show app/main.cpp)
zolt_edition_link(show gadget_r2)
")
file(WRITE ${WORK}/src/gadget/CMakeLists.txt "add_library(gadget STATIC Widget.cpp Describe.cpp)
target_include_directories(gadget PUBLIC \${CMAKE_SOURCE_DIR})
zolt_revision_library(gadget 2)
")
set(ENV{CCACHE_DIR} ${WORK}/ccache)
set(ENV{CCACHE_DIRECT} 1)

function(build tree want)
  if(NOT EXISTS ${WORK}/${tree}/build.ninja)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/${tree} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
                            -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${tree} did not configure:\n${out}${err}")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/${tree} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tree} did not build:\n${out}${err}")
  endif()
  execute_process(COMMAND ${WORK}/${tree}/show OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${tree} ${ARGN}: the program shows \"${got}\", want \"${want}\"")
  endif()
endfunction()

build(first "lib 112 main 112" "as first built")
file(COPY ${FIXTURE}/added/Widget.h DESTINATION ${WORK}/src/gadget/rev2/gadget)
build(second "lib 222 main 222" "built from scratch after the header was added")
build(first "lib 222 main 222" "built again after the header was added")
file(REMOVE ${WORK}/src/gadget/rev2/gadget/Widget.h)
build(first "lib 112 main 112" "built again after the header was taken away")
file(REMOVE_RECURSE ${WORK})
