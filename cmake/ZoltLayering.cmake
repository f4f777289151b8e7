# The link graph of the project's libraries, written when the build is generated, and the checks
# that read it (test/layering):
#
#   <build>/zolt_library_graph.txt
#       one line per library target of the project: "<name> <type> <dep>;<dep>;...", the
#       dependencies being the project's own library targets that it links (another name of a
#       library is replaced by that library).
#
# zolt_library_graph_written() is called once, at the end of the top-level folder.

function(_zolt_collect_targets dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subs)
    _zolt_collect_targets(${_d} _more)
    list(APPEND _t ${_more})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

function(_zolt_real_name name out)
  set(_n ${name})
  if(TARGET ${_n})
    get_target_property(_a ${_n} ALIASED_TARGET)
    if(_a)
      set(_n ${_a})
    endif()
  endif()
  set(${out} ${_n} PARENT_SCOPE)
endfunction()

function(zolt_library_graph_written)
  _zolt_collect_targets(${CMAKE_SOURCE_DIR} _all)
  set(_lines "")
  foreach(_t IN LISTS _all)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC|SHARED|INTERFACE|OBJECT)_LIBRARY$")
      continue()
    endif()
    get_target_property(_deps ${_t} INTERFACE_LINK_LIBRARIES)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_own ${_t} LINK_LIBRARIES)
      if(_own)
        list(APPEND _deps ${_own})
      endif()
    endif()
    set(_out "")
    foreach(_d IN LISTS _deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _d "${_d}")
      if(_d MATCHES "^\\$<" OR NOT TARGET ${_d})
        continue()
      endif()
      get_target_property(_imp ${_d} IMPORTED)
      if(_imp)
        continue()
      endif()
      _zolt_real_name(${_d} _d)
      if(NOT _d STREQUAL _t)
        list(APPEND _out ${_d})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _out)
    string(APPEND _lines "${_t} ${_type} ${_out}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/zolt_library_graph.txt "${_lines}")
endfunction()

cmake_language(DEFER DIRECTORY ${ZOLT_ROOT} CALL zolt_library_graph_written)
