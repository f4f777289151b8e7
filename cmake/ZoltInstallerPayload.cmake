# The installer's payload: plug-in bundles the build made, one pack per bundle, put into an
# application bundle's Contents/Resources/payload/<pack>/<bundle name>/ as hard links (a copy
# where the file system refuses one), with the list the installer's scripts read,
# Contents/Resources/payload.js:
#
#   var PAYLOAD = [ { pack, product, form, bundle, files: [ [rsrc, path in the bundle, rights, bytes], ... ] }, ... ];
#
# A shared object goes in without its debug information and its symbol table (a host needs only
# the dynamic symbols): the build keeps a stripped copy and what was stripped from it
# (<name>.debug, which the stripped copy names in its .gnu_debuglink, for a debugger to read a
# crash) in payload-debug/<pack>/<bundle name>/ beside the application bundle.
# A file of the same bytes as one already in the payload (a product's pictures, bank and samples
# in its Audio Unit and its VST 2, the stand-ins every VST 2 carries) goes in once: the later
# packs' entries name the first one's resource.
#
#   zolt_installer_payload(<new target> APP <application target> PACKS <product>:<au|vst2>:<bundle target>...)
#
# The target (part of all) brings both up to date at every build (links cost nothing), after the
# bundles and the application.
# zolt_shipped_bundles (cmake/ZoltProduct.cmake) gives the packs in that form.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  # cmake -DRESOURCES=<dir> -DPACKS=<product>:<form>:<bundle dir>|... -P ZoltInstallerPayload.cmake
  string(REPLACE "|" ";" _packs "${PACKS}")
  file(REMOVE_RECURSE ${RESOURCES}/payload)
  set(_js "// Written by the build: the bundles in payload/, one pack per product and form.\nvar PAYLOAD = [\n")
  foreach(_p IN LISTS _packs)
    string(REPLACE ":" ";" _parts "${_p}")
    list(GET _parts 0 _product)
    list(GET _parts 1 _form)
    list(SUBLIST _parts 2 -1 _dir_parts)
    string(JOIN ":" _dir ${_dir_parts})
    get_filename_component(_name ${_dir} NAME)
    set(_pack "${_product}.${_form}")
    execute_process(COMMAND find . -type f -perm -u=x WORKING_DIRECTORY ${_dir} OUTPUT_VARIABLE _exec RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "no bundle ${_dir}")
    endif()
    string(REPLACE "\n" ";" _exec "${_exec}")
    file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${_dir} ${_dir}/*)
    list(SORT _files)
    string(APPEND _js "  { pack: '${_pack}', product: '${_product}', form: '${_form}', bundle: '${_name}', files: [\n")
    foreach(_f IN LISTS _files)
      if(IS_SYMLINK ${_dir}/${_f})
        continue()
      endif()
      set(_rsrc "payload/${_pack}/${_name}/${_f}")
      set(_from ${_dir}/${_f})
      file(READ ${_from} _magic LIMIT 4 HEX)
      if(_magic STREQUAL "7f454c46")
        set(_stripped ${DEBUG_DIR}/${_pack}/${_name}/${_f})
        if(NOT EXISTS ${_stripped} OR ${_from} IS_NEWER_THAN ${_stripped} OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${_stripped})
          get_filename_component(_sdir ${_stripped} DIRECTORY)
          get_filename_component(_sname ${_stripped} NAME)
          file(MAKE_DIRECTORY ${_sdir})
          execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${_from} ${_sname}.debug
                          COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${_sdir})
          execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${_sname}.debug ${_from} ${_sname}.new
                          COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${_sdir})
          file(RENAME ${_stripped}.new ${_stripped})
        endif()
        set(_from ${_stripped})
      endif()
      file(SIZE ${_from} _size)
      file(SHA256 ${_from} _hash)
      if(DEFINED _first_${_hash})
        set(_rsrc "${_first_${_hash}}")
      else()
        set(_first_${_hash} "${_rsrc}")
        get_filename_component(_to ${RESOURCES}/${_rsrc} DIRECTORY)
        file(MAKE_DIRECTORY ${_to})
        file(CREATE_LINK ${_from} ${RESOURCES}/${_rsrc} COPY_ON_ERROR)
      endif()
      set(_rights r)
      if("./${_f}" IN_LIST _exec)
        set(_rights rx)
      endif()
      string(APPEND _js "    ['${_rsrc}', '${_f}', '${_rights}', ${_size}],\n")
    endforeach()
    string(APPEND _js "  ] },\n")
  endforeach()
  string(APPEND _js "];\n")
  file(WRITE ${RESOURCES}/payload.js.new "${_js}")
  file(COPY_FILE ${RESOURCES}/payload.js.new ${RESOURCES}/payload.js ONLY_IF_DIFFERENT)
  file(REMOVE ${RESOURCES}/payload.js.new)
  return()
endif()

set(ZOLT_INSTALLER_PAYLOAD_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(zolt_installer_payload name)
  cmake_parse_arguments(A "" "APP" "PACKS" ${ARGN})
  set(_packs "")
  set(_targets "")
  foreach(_p IN LISTS A_PACKS)
    string(REPLACE ":" ";" _parts "${_p}")
    list(LENGTH _parts _n)
    if(NOT _n EQUAL 3)
      message(FATAL_ERROR "zolt_installer_payload: pack ${_p} is not <product>:<form>:<bundle target>")
    endif()
    list(GET _parts 0 _product)
    list(GET _parts 1 _form)
    list(GET _parts 2 _t)
    list(APPEND _packs "${_product}:${_form}:$<TARGET_PROPERTY:${_t},ZOLT_BUNDLE_DIR>")
    list(APPEND _targets ${_t})
  endforeach()
  string(JOIN "|" _arg ${_packs})
  get_target_property(_app_dir ${A_APP} ZOLT_BUNDLE_DIR)
  get_filename_component(_debug_dir ${_app_dir} DIRECTORY)
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} "-DRESOURCES=$<TARGET_PROPERTY:${A_APP},ZOLT_BUNDLE_DIR>/Contents/Resources"
            "-DPACKS=${_arg}" "-DDEBUG_DIR=${_debug_dir}/payload-debug" "-DOBJCOPY=${CMAKE_OBJCOPY}"
            -P ${ZOLT_INSTALLER_PAYLOAD_SCRIPT}
    COMMENT "The installer's payload in ${A_APP}"
    VERBATIM)
  if(_targets)
    add_dependencies(${name} ${_targets})
  endif()
  add_dependencies(${name} ${A_APP})
endfunction()
