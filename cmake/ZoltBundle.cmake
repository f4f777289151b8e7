# Plug-in bundles in the macOS folder layout, holding a Linux shared object:
#
#   zolt_bundle(NAME <name> EXTENSION <component|vst|bundle> IDENTIFIER <id>
#               SOURCES ... [DEPS ...] [RESOURCES <files...>] [RESOURCE_DIRS <folders...>]
#               [RESOURCE_BASE <folder>] [INFO_PLIST_ENTRIES <key> <value> ...] [INFO_PLIST_XML <xml>]
#               [TARGET <target>] [OUTPUT_DIR <folder>] [FRAMEWORKS] [LINK_SO])
#
# builds the target <name> (or <target>, when two bundles of one name are built in one folder) as
# <binary dir, or OUTPUT_DIR>/<name>.<ext>/Contents/MacOS/<name> with
# Contents/Info.plist (CFBundleIdentifier, CFBundleExecutable, CFBundleName, CFBundlePackageType,
# CFBundleInfoDictionaryVersion, the extra string entries given and the entries written as XML
# in INFO_PLIST_XML) and Contents/Resources/:
# each of RESOURCES keeps its path relative to RESOURCE_BASE (by default the calling folder:
# apic2/kn.apic goes to Contents/Resources/apic2/kn.apic; a file outside that folder goes to
# Contents/Resources/ by its name), each of RESOURCE_DIRS is copied as a folder of that name with everything below it.
# The shared object is linked with hidden visibility, and the static libraries it takes in
# export nothing: only symbols marked visible in the bundle's own sources are exported (a .vst
# exports VSTPluginMain alone).
# The bundle folder is in the target property ZOLT_BUNDLE_DIR.
# FRAMEWORKS copies into Contents/Frameworks every shared library the bundle links, directly or
# through its libraries, and nothing else, and the shared object finds shared libraries there
# only (run path $ORIGIN/../Frameworks, and from the link beside the bundle), so a copied bundle
# loads in any host. LINK_SO adds
# the link <name>.so beside the bundle, to its Contents/MacOS/<name>.
# A .vst bundle can also be built, unsanitized, for the foreign scanner (zolt_scan_bundle): its
# folder there is the target property ZOLT_SCAN_BUNDLE_DIR (the bundle itself in an unsanitized
# tree, else the same place in <source>/build-scan, which the target scan_bundles brings up to
# date).

# Copy commands of a bundle's resource files into contents/Resources, each at its path below
# base (the calling folder when base is empty; a file outside it goes in by its name alone).
# out receives the copies' outputs.
function(zolt_bundle_copy_resources out contents base)
  set(_base ${CMAKE_CURRENT_SOURCE_DIR})
  if(base)
    get_filename_component(_base ${base} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(_outputs "")
  foreach(_f IN LISTS ARGN)
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH _rel ${_base} ${_abs})
    if(_rel MATCHES "^\\.\\./")
      get_filename_component(_rel ${_abs} NAME)
    endif()
    set(_out ${contents}/Resources/${_rel})
    add_custom_command(OUTPUT ${_out} COMMAND ${CMAKE_COMMAND} -E copy ${_abs} ${_out} DEPENDS ${_abs} VERBATIM)
    list(APPEND _outputs ${_out})
  endforeach()
  set(${out} ${_outputs} PARENT_SCOPE)
endfunction()

function(zolt_bundle)
  cmake_parse_arguments(A "LINK_SO;FRAMEWORKS" "NAME;EXTENSION;IDENTIFIER;RESOURCE_BASE;TARGET;OUTPUT_DIR;INFO_PLIST_XML"
                        "SOURCES;DEPS;RESOURCES;RESOURCE_DIRS;INFO_PLIST_ENTRIES" ${ARGN})
  if(NOT A_NAME OR NOT A_EXTENSION OR NOT A_IDENTIFIER)
    message(FATAL_ERROR "zolt_bundle: NAME, EXTENSION and IDENTIFIER are required")
  endif()
  if(NOT A_EXTENSION MATCHES "^(component|vst|bundle)$")
    message(FATAL_ERROR "zolt_bundle: EXTENSION must be component, vst or bundle")
  endif()

  set(_t ${A_NAME})
  if(A_TARGET)
    set(_t ${A_TARGET})
  endif()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR})
  if(A_OUTPUT_DIR)
    set(_dir ${A_OUTPUT_DIR})
  endif()
  set(_bundle ${_dir}/${A_NAME}.${A_EXTENSION})
  set(_contents ${_bundle}/Contents)

  add_library(${_t} MODULE ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY ZOLT_BUNDLE_TARGETS ${_t})
  target_link_libraries(${_t} PRIVATE ${A_DEPS})
  # --no-as-needed: the shared stand-ins listed first must define what they define for the
  # whole link (the compiler's default --as-needed drops a library not yet needed when the
  # linker reaches it, and a static copy of it in a later archive would then be taken in).
  target_link_options(${_t} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-as-needed)
  set_target_properties(${_t} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${A_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${_contents}/MacOS
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    ZOLT_BUNDLE_DIR ${_bundle})
  if(A_EXTENSION STREQUAL "vst")
    # The bundle's executable is the loader (src/platform/vst2/loader), which needs no library of
    # the bundle and loads the plug-in's code, <name>.plugin.so beside it, from its real path:
    # a host finds it through a link from any folder.
    set_target_properties(${_t} PROPERTIES OUTPUT_NAME ${A_NAME}.plugin.so)
    add_library(${_t}_entry MODULE $<TARGET_OBJECTS:platform_vst2_loader>)
    target_link_libraries(${_t}_entry PRIVATE ${CMAKE_DL_LIBS})
    set_target_properties(${_t}_entry PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${A_NAME}
                          LIBRARY_OUTPUT_DIRECTORY ${_contents}/MacOS)
    add_dependencies(${_t} ${_t}_entry)
    # Template code of the standard library keeps its default visibility: the version script
    # leaves the entry as the only export.
    foreach(_m ${_t} ${_t}_entry)
      target_link_options(${_m} PRIVATE -Wl,--version-script=${ZOLT_ROOT}/cmake/vst2_exports.map)
      set_property(TARGET ${_m} APPEND PROPERTY LINK_DEPENDS ${ZOLT_ROOT}/cmake/vst2_exports.map)
    endforeach()
  endif()
  if(NOT (ZOLT_SANITIZE OR ZOLT_TSAN OR ZOLT_FUZZ))
    # Under the sanitizers their run time comes from the host executable.
    target_link_options(${_t} PRIVATE -Wl,--no-undefined -Wl,--gc-sections)
    # What ships: the relative relocations (the tables of pointers, a tenth of a bundle's code
    # file) packed into a bitmap the loader reads; lld 14 packs them without the version need
    # the C library's loader asks for, so these links take the GNU linker.
    if(ZOLT_PACKED_RELOCS)
      target_link_options(${_t} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
    endif()
  endif()
  set(_extra "")
  list(LENGTH A_INFO_PLIST_ENTRIES _n)
  if(_n GREATER 0)
    math(EXPR _last "${_n} - 1")
    foreach(_i RANGE 0 ${_last} 2)
      math(EXPR _j "${_i} + 1")
      list(GET A_INFO_PLIST_ENTRIES ${_i} _k)
      list(GET A_INFO_PLIST_ENTRIES ${_j} _v)
      string(APPEND _extra "\t<key>${_k}</key>\n\t<string>${_v}</string>\n")
    endforeach()
  endif()
  file(GENERATE OUTPUT ${_contents}/Info.plist CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\">
<dict>
\t<key>CFBundleDevelopmentRegion</key>
\t<string>English</string>
\t<key>CFBundleExecutable</key>
\t<string>${A_NAME}</string>
\t<key>CFBundleIdentifier</key>
\t<string>${A_IDENTIFIER}</string>
\t<key>CFBundleInfoDictionaryVersion</key>
\t<string>6.0</string>
\t<key>CFBundleName</key>
\t<string>${A_NAME}</string>
\t<key>CFBundlePackageType</key>
\t<string>BNDL</string>
${_extra}${A_INFO_PLIST_XML}</dict>
</plist>
")

  zolt_bundle_copy_resources(_outputs ${_contents} "${A_RESOURCE_BASE}" ${A_RESOURCES})
  foreach(_d IN LISTS A_RESOURCE_DIRS)
    get_filename_component(_absd ${_d} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(_dname ${_absd} NAME)
    file(GLOB_RECURSE _files RELATIVE ${_absd} CONFIGURE_DEPENDS ${_absd}/*)
    foreach(_f IN LISTS _files)
      set(_out ${_contents}/Resources/${_dname}/${_f})
      add_custom_command(OUTPUT ${_out} COMMAND ${CMAKE_COMMAND} -E copy ${_absd}/${_f} ${_out}
                         DEPENDS ${_absd}/${_f} VERBATIM)
      list(APPEND _outputs ${_out})
    endforeach()
  endforeach()
  add_custom_target(${_t}_resources DEPENDS ${_outputs})
  add_custom_command(TARGET ${_t} PRE_LINK COMMAND ${CMAKE_COMMAND} -E make_directory ${_contents}/Resources ${_contents}/Frameworks)
  add_dependencies(${_t} ${_t}_resources)
  if(A_FRAMEWORKS)
    set_target_properties(${_t} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
                          INSTALL_RPATH "\$ORIGIN/../Frameworks;\$ORIGIN/${A_NAME}.${A_EXTENSION}/Contents/Frameworks")
    # The libraries are known once every folder is read (arguments of a deferred call are read when
    # it runs, hence the evaluated call): their files become a property of the target.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _zolt_bundle_linked_frameworks [[${_t}]])")
    add_custom_command(TARGET ${_t} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E rm -rf ${_contents}/Frameworks
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${_contents}/Frameworks
                       COMMAND ${CMAKE_COMMAND} -E copy $<GENEX_EVAL:$<TARGET_PROPERTY:${_t},ZOLT_FRAMEWORK_FILES>>
                               ${_contents}/Frameworks/
                       COMMAND_EXPAND_LISTS VERBATIM)
  endif()
  if(A_LINK_SO)
    add_custom_command(TARGET ${_t} POST_BUILD COMMAND ${CMAKE_COMMAND} -E create_symlink
                       ${A_NAME}.${A_EXTENSION}/Contents/MacOS/${A_NAME} ${_dir}/${A_NAME}.so VERBATIM)
  endif()
  if(A_EXTENSION STREQUAL "vst")
    if(ZOLT_SANITIZE)
      file(RELATIVE_PATH _rel ${CMAKE_BINARY_DIR} ${_bundle})
      set_target_properties(${_t} PROPERTIES ZOLT_SCAN_BUNDLE_DIR ${ZOLT_ROOT}/build-scan/${_rel})
    else()
      set_target_properties(${_t} PROPERTIES ZOLT_SCAN_BUNDLE_DIR ${_bundle})
    endif()
  endif()
endfunction()

#   zolt_scan_bundle(<test target> <bundle target> <macro>)
#
# puts a VST 2 bundle on the list of those that the foreign scanner reads (scan_bundles builds
# them unsanitized in <source>/build-scan; scripts/setup.sh builds it through the tests that
# need it), gives the test the folder of that copy as the compile definition <macro>, and makes
# the test's build bring the copy up to date first.
function(zolt_scan_bundle test bundle macro)
  if(NOT TARGET ${test})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY ZOLT_SCAN_TARGETS ${bundle})
  target_compile_definitions(${test} PRIVATE ${macro}="$<TARGET_PROPERTY:${bundle},ZOLT_SCAN_BUNDLE_DIR>")
  if(TARGET scan_bundles)
    add_dependencies(${test} scan_bundles)
  endif()
endfunction()

#   zolt_bundle_resource_folder(<bundle target> <generator target> <dir property> <stamp property> <name>)
#
# copies the folder that a build-time generator made (the generator target's property <dir
# property>) into the bundle's Contents/Resources/<name>, replacing what was there, after every
# link of the bundle. A new stamp file of the generator (its property <stamp property>) relinks
# the bundle, so the copy runs again. The generator target may be defined after the bundle (its
# folder and stamp are taken at generation). The name "." copies the files into
# Contents/Resources itself, beside what is there.
function(zolt_bundle_resource_folder target generator property stamp_property name)
  add_dependencies(${target} ${generator})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_PROPERTY:${generator},${stamp_property}>)
  set(_dest $<TARGET_PROPERTY:${target},ZOLT_BUNDLE_DIR>/Contents/Resources)
  if(NOT name STREQUAL ".")
    set(_dest ${_dest}/${name})
    add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E rm -rf ${_dest} VERBATIM)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_directory $<TARGET_PROPERTY:${generator},${property}> ${_dest}
                     VERBATIM)
endfunction()

# The link closure of a target: every target it links, directly or through others.
function(_zolt_link_closure target out)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(NOT TARGET ${_t} OR _t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_type ${_t} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_l ${_t} LINK_LIBRARIES)
      if(_l)
        list(APPEND _links ${_l})
      endif()
    endif()
    get_target_property(_l ${_t} INTERFACE_LINK_LIBRARIES)
    if(_l)
      list(APPEND _links ${_l})
    endif()
    foreach(_d IN LISTS _links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _d "${_d}")
      if(NOT _d MATCHES "^\\$<" AND NOT _d MATCHES "^-")
        list(APPEND _todo ${_d})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM _seen ${target})
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# The shared library targets a target links, directly or through others.
function(zolt_linked_shared_libraries target out)
  _zolt_link_closure(${target} _all)
  set(_shared "")
  foreach(_t IN LISTS _all)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "SHARED_LIBRARY")
      list(APPEND _shared ${_t})
    endif()
  endforeach()
  set(${out} ${_shared} PARENT_SCOPE)
endfunction()

function(_zolt_bundle_linked_frameworks target)
  zolt_linked_shared_libraries(${target} _libs)
  set(_files "")
  foreach(_l IN LISTS _libs)
    list(APPEND _files "$<TARGET_FILE:${_l}>")
  endforeach()
  set_target_properties(${target} PROPERTIES ZOLT_FRAMEWORKS "${_libs}" ZOLT_FRAMEWORK_FILES "${_files}")
endfunction()

# The unsanitized VST 2 bundles of a sanitized tree, for the foreign scanner (in
# <source>/build-scan, configured once).
if(ZOLT_SANITIZE AND NOT ZOLT_TSAN AND NOT ZOLT_FUZZ AND NOT TARGET scan_bundles)
  add_custom_target(scan_bundles
    COMMAND ${CMAKE_COMMAND} -DROOT=${ZOLT_ROOT} -DSCAN_DIR=${ZOLT_ROOT}/build-scan "-DLAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}"
            "-DTARGETS=$<JOIN:$<TARGET_PROPERTY:scan_bundles,ZOLT_SCAN_TARGETS>,,>"
            -P ${ZOLT_ROOT}/cmake/ZoltScanTree.cmake
    COMMENT "Unsanitized VST 2 bundles for the foreign scanner in ${ZOLT_ROOT}/build-scan"
    USES_TERMINAL)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zolt_scan_bundles_targets)
endif()

function(_zolt_scan_bundles_targets)
  get_property(_t GLOBAL PROPERTY ZOLT_SCAN_TARGETS)
  set_target_properties(scan_bundles PROPERTIES ZOLT_SCAN_TARGETS "${_t}")
endfunction()
