# Every deliverable of a product, in one call per editor edition:
#
#   zolt_product(NAME <Name> EDITION <edition> FORMATS <au|vst2>...
#                [AU <link target> AU_CODES <type> <subtype> <manufacturer>] [VST2 <link target>] [SKIN <skin target>]
#                [BANK <bank tool>] [DEFAULT_BANK] [SAMPLES <sample target>]
#                [AU_FOLDER <folder>] [VST2_FOLDER <folder>] [CONTENT <install component>])
#
# For each format it builds a bundle in the macOS layout (zolt_bundle), with its Info.plist and
# the identifier the adapters look for ("com.Zolt Werks.<Name>.Macho.Bundle" or ".Macho.Vst").
# Its target is named after the product and the edition: the product's first call (its first
# edition) builds <Name> and <Name>_vst, every later one <Name>_<edition> and
# <Name>_<edition>_vst (Synquell_std, Synquell_std_vst, Clawmere_2_vst).
#   au    <Name>.component, from the entry source <Name>AUEntry.cpp of the calling folder and the
#         link target given as AU (the product bound to the Audio Unit adapter), in the folder
#         AU_FOLDER below the calling folder's binary folder when given (two editions of one
#         Audio Unit share its name); its Info.plist declares the
#         component where a host looks for it (AudioComponents: the three four-character codes
#         of AU_CODES, which must be those of the product's identity, aumu or aumf as type, and
#         the entry as factory function);
#   vst2  <Name>.vst, from <Name>Vst2Entry.cpp and the link target VST2 (the product bound to the
#         VST 2 adapter), with the link <Name>.so beside it and, in Contents/Frameworks, exactly
#         the shared stand-ins it links, in the folder VST2_FOLDER below the calling folder's
#         binary folder when given. A VST 2 target
#         whose link closure holds the Audio Unit adapter stops the configuration.
# Every bundle gets, in Contents/Resources:
#   static_presets.zwpb  the factory bank that the tool BANK writes (run once per product, with the
#                        file name as its argument), and with DEFAULT_BANK the same bank as
#                        default_preset_bank.zwpb;
#   apic2/               the skin's pictures (the skin target's ZOLT_SKIN_DIR, cmake/ZoltSkin.cmake),
#                        copied again whenever the skin is drawn again;
#   samples/             the factory samples (the sample target's ZOLT_SAMPLE_DIR), the same way.
# CONTENT installs, under the component of that
# name, the factory bank as "<Name> Factory.fbt" and the samples into "share/Zolt Werks/<Name>"
# (cmake --install <build> --component <component> [--prefix DIR]).
# A VST 2 bundle can have a copy for the foreign scanner (zolt_scan_bundle: ZOLT_SCAN_BUNDLE_DIR).
# Every bundle of every edition of the products of src/ is listed, in the order of the calls, in
# the global property ZOLT_PRODUCT_BUNDLES as <Name>:<edition>:<au|vst2>:<target>: the tests that
# take each deliverable read it whole, the installer what zolt_shipped_bundles keeps of it.
# The skin, sample and bank targets may be defined after the call (tools/ comes after src/).

# The shared stand-ins a bundle links first, so that they define what they define for the whole
# link, per format.
set(ZOLT_PRODUCT_AU_STANDINS platform_corefoundation_shared)
set(ZOLT_PRODUCT_VST2_STANDINS platform_corefoundation_shared platform_carbon_events)

function(zolt_product)
  cmake_parse_arguments(A "DEFAULT_BANK" "NAME;EDITION;AU;VST2;SKIN;BANK;SAMPLES;AU_FOLDER;VST2_FOLDER;CONTENT"
                        "FORMATS;AU_CODES" ${ARGN})
  if(NOT A_NAME OR NOT A_EDITION OR NOT A_FORMATS)
    message(FATAL_ERROR "zolt_product: NAME, EDITION and FORMATS are required")
  endif()
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zolt_product(${A_NAME} ${A_EDITION}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  get_property(_first GLOBAL PROPERTY ZOLT_PRODUCT_FIRST_EDITION_${A_NAME})
  if(NOT DEFINED _first OR _first STREQUAL "")
    set_property(GLOBAL PROPERTY ZOLT_PRODUCT_FIRST_EDITION_${A_NAME} ${A_EDITION})
    set(_first ${A_EDITION})
  endif()
  set(_stem ${A_NAME})
  if(NOT A_EDITION STREQUAL _first)
    set(_stem ${A_NAME}_${A_EDITION})
  endif()
  set(_resources "")
  if(A_BANK)
    _zolt_product_bank(${A_NAME} ${A_BANK} "${A_DEFAULT_BANK}" _resources)
  endif()
  foreach(_format IN LISTS A_FORMATS)
    if(_format STREQUAL "au")
      if(NOT A_AU)
        message(FATAL_ERROR "zolt_product(${A_NAME} ${A_EDITION}): the au form needs AU <link target>")
      endif()
      list(LENGTH A_AU_CODES _nbr_codes)
      if(NOT _nbr_codes EQUAL 3)
        message(FATAL_ERROR "zolt_product(${A_NAME} ${A_EDITION}): the au form needs AU_CODES <type> <subtype> <manufacturer>")
      endif()
      list(GET A_AU_CODES 0 _type)
      list(GET A_AU_CODES 1 _subtype)
      list(GET A_AU_CODES 2 _manufacturer)
      set(_factory AUPlugInEntry)
      if(_type STREQUAL "aumu")
        set(_factory AUMusicDeviceEntry)
      endif()
      set(_component "\t<key>AudioComponents</key>\n\t<array>\n\t\t<dict>\n")
      foreach(_kv "description;${A_NAME}" "factoryFunction;${_factory}" "manufacturer;${_manufacturer}"
                  "name;Zolt Werks: ${A_NAME}" "subtype;${_subtype}" "type;${_type}")
        list(GET _kv 0 _k)
        list(GET _kv 1 _v)
        string(APPEND _component "\t\t\t<key>${_k}</key>\n\t\t\t<string>${_v}</string>\n")
      endforeach()
      string(APPEND _component "\t\t</dict>\n\t</array>\n")
      set(_t ${_stem})
      set(_out ${CMAKE_CURRENT_BINARY_DIR})
      if(A_AU_FOLDER)
        set(_out ${CMAKE_CURRENT_BINARY_DIR}/${A_AU_FOLDER})
      endif()
      zolt_bundle(NAME ${A_NAME} TARGET ${_t} EXTENSION component IDENTIFIER "com.Zolt Werks.${A_NAME}.Macho.Bundle"
                  OUTPUT_DIR ${_out} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${A_NAME}AUEntry.cpp
                  DEPS ${ZOLT_PRODUCT_AU_STANDINS} ${A_AU}
                  RESOURCES ${_resources} RESOURCE_BASE ${CMAKE_CURRENT_BINARY_DIR} INFO_PLIST_XML "${_component}")
    elseif(_format STREQUAL "vst2")
      if(NOT A_VST2)
        message(FATAL_ERROR "zolt_product(${A_NAME} ${A_EDITION}): the vst2 form needs VST2 <link target>")
      endif()
      set(_t ${_stem}_vst)
      set(_out ${CMAKE_CURRENT_BINARY_DIR})
      if(A_VST2_FOLDER)
        set(_out ${CMAKE_CURRENT_BINARY_DIR}/${A_VST2_FOLDER})
      endif()
      zolt_bundle(NAME ${A_NAME} TARGET ${_t} EXTENSION vst IDENTIFIER "com.Zolt Werks.${A_NAME}.Macho.Vst"
                  OUTPUT_DIR ${_out} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${A_NAME}Vst2Entry.cpp
                  DEPS ${ZOLT_PRODUCT_VST2_STANDINS} ${A_VST2}
                  RESOURCES ${_resources} RESOURCE_BASE ${CMAKE_CURRENT_BINARY_DIR} FRAMEWORKS LINK_SO)
      cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _zolt_product_check_vst2 [[${_t}]])")
    else()
      message(FATAL_ERROR "zolt_product(${A_NAME} ${A_EDITION}): unknown format ${_format} (au or vst2)")
    endif()
    file(RELATIVE_PATH _rel ${ZOLT_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    if(_rel MATCHES "^src/")
      set_property(GLOBAL APPEND PROPERTY ZOLT_PRODUCT_BUNDLES "${A_NAME}:${A_EDITION}:${_format}:${_t}")
    endif()
    if(A_SKIN)
      zolt_bundle_resource_folder(${_t} ${A_SKIN} ZOLT_SKIN_DIR ZOLT_SKIN_STAMP apic2)
    endif()
    if(A_SAMPLES)
      zolt_bundle_resource_folder(${_t} ${A_SAMPLES} ZOLT_SAMPLE_DIR ZOLT_SAMPLE_STAMP samples)
    endif()
  endforeach()
  if(A_CONTENT)
    if(NOT A_BANK OR NOT A_SAMPLES)
      message(FATAL_ERROR "zolt_product(${A_NAME}): CONTENT needs BANK and SAMPLES")
    endif()
    get_property(_bank GLOBAL PROPERTY ZOLT_PRODUCT_BANK_${A_NAME})
    install(FILES ${_bank} DESTINATION "share/Zolt Werks/${A_NAME}" RENAME "${A_NAME} Factory.fbt"
            COMPONENT ${A_CONTENT} EXCLUDE_FROM_ALL)
    install(DIRECTORY $<TARGET_PROPERTY:${A_SAMPLES},ZOLT_SAMPLE_DIR>/ DESTINATION "share/Zolt Werks/${A_NAME}/samples"
            COMPONENT ${A_CONTENT} EXCLUDE_FROM_ALL)
  endif()
endfunction()

# zolt_product_dsp_side(<descriptor> SOURCE <file> EDITION <core revision> DEPS <DSP libraries>)
# builds the descriptor's source again as <descriptor>_dsp, with ZOLT_PRODUCT_DSP_SIDE defined:
# the same identity and DSP factory without the GUI, so that the programs testing an effect's DSP
# link neither the toolkit nor the Cocoa stand-ins.
function(zolt_product_dsp_side descriptor)
  cmake_parse_arguments(A "" "SOURCE;EDITION" "DEPS" ${ARGN})
  add_library(${descriptor}_dsp OBJECT ${A_SOURCE})
  zolt_edition_link(${descriptor}_dsp ${A_EDITION})
  target_link_libraries(${descriptor}_dsp PUBLIC ${A_DEPS})
  target_compile_definitions(${descriptor}_dsp PRIVATE ZOLT_PRODUCT_DSP_SIDE)
endfunction()

# zolt_shipped_bundles(<out>): the bundles the installer ships, as <Name>:<au|vst2>:<target>, the
# latest edition of each product's form (a later edition takes the place of the earlier one and
# goes to the end of the list).
function(zolt_shipped_bundles out)
  get_property(_all GLOBAL PROPERTY ZOLT_PRODUCT_BUNDLES)
  set(_shipped "")
  foreach(_b IN LISTS _all)
    string(REPLACE ":" ";" _f "${_b}")
    list(GET _f 0 _name)
    list(GET _f 2 _form)
    list(GET _f 3 _target)
    list(FILTER _shipped EXCLUDE REGEX "^${_name}:${_form}:")
    list(APPEND _shipped "${_name}:${_form}:${_target}")
  endforeach()
  set(${out} "${_shipped}" PARENT_SCOPE)
endfunction()

# The product's factory bank, written once by its tool into the binary folder of the product's
# first call; its files go into <out> as bundle resources.
function(_zolt_product_bank name tool default_bank out)
  set(_bank ${CMAKE_CURRENT_BINARY_DIR}/static_presets.zwpb)
  set(_default ${CMAKE_CURRENT_BINARY_DIR}/default_preset_bank.zwpb)
  get_property(_made GLOBAL PROPERTY ZOLT_PRODUCT_BANK_${name})
  if(_made AND NOT _made STREQUAL _bank)
    message(FATAL_ERROR "zolt_product(${name}): every call of a product is made in one folder")
  endif()
  if(NOT _made)
    set(_copy "")
    set(_outputs ${_bank})
    if(default_bank)
      set(_copy COMMAND ${CMAKE_COMMAND} -E copy ${_bank} ${_default})
      list(APPEND _outputs ${_default})
    endif()
    add_custom_command(OUTPUT ${_outputs}
                       COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${tool}> ${_bank}
                       ${_copy} DEPENDS ${tool} COMMENT "Writing the ${name} factory bank" VERBATIM)
    set_property(GLOBAL PROPERTY ZOLT_PRODUCT_BANK_${name} ${_bank})
  endif()
  set(_files ${_bank})
  if(default_bank)
    list(APPEND _files ${_default})
  endif()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# A VST 2 target links no library of the Audio Unit adapter's folder: rezi_aucocoa and each of
# its revisions (rezi_aucocoa_r<n>), directly or through others.
function(_zolt_product_check_vst2 target)
  _zolt_link_closure(${target} _all)
  set(_au_dir)
  if(TARGET rezi_aucocoa)
    get_target_property(_au_dir rezi_aucocoa SOURCE_DIR)
  endif()
  foreach(_t IN LISTS _all)
    set(_au FALSE)
    if(_t MATCHES "^rezi_aucocoa(_r[0-9]+)?$")
      set(_au TRUE)
    elseif(_au_dir AND TARGET ${_t})
      get_target_property(_imp ${_t} IMPORTED)
      if(NOT _imp)
        get_target_property(_dir ${_t} SOURCE_DIR)
        if(_dir STREQUAL _au_dir)
          set(_au TRUE)
        endif()
      endif()
    endif()
    if(_au)
      message(FATAL_ERROR "${target}: a VST 2 bundle links the Audio Unit adapter (${_t})")
    endif()
  endforeach()
endfunction()
