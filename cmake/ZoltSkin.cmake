# Skins drawn at build time by zolt_skingen:
#
#   zolt_skin(<target> PRODUCT <name> EDITION <n> BUNDLE <Name.component> [FOLDER <folder>]
#             [FORMAT apic|png] [RESOURCES <sub-folder>])
#
# writes every picture and font of that product and edition as
# <build>/skins/<folder>/<Name.component>/Contents/Resources/apic2/<name>.apic, with the contact
# sheet <build>/skins/<folder>/contact_sheet.png beside it (the folder is the product's name
# unless given, so that several editions of one product keep their own skins), again whenever the tool (and so its
# recipe table or the editor's picture include) changes. The target <target> stands for the
# files; its property ZOLT_SKIN_DIR is the apic2 folder. A bundle target depends on it and copies
# the folder into its own Contents/Resources (see docs/skins.md). FORMAT png writes <name>.png files
# instead (the installer's pictures), RESOURCES names the folder under Contents/Resources ("apic2"
# unless given; "." for Contents/Resources itself).

function(zolt_skin target)
  cmake_parse_arguments(A "" "PRODUCT;EDITION;BUNDLE;FOLDER;FORMAT;RESOURCES" "" ${ARGN})
  if(NOT A_FOLDER)
    set(A_FOLDER ${A_PRODUCT})
  endif()
  if(NOT A_FORMAT)
    set(A_FORMAT apic)
  endif()
  if(NOT A_RESOURCES)
    set(A_RESOURCES apic2)
  endif()
  set(_root ${CMAKE_BINARY_DIR}/skins/${A_FOLDER})
  if(A_RESOURCES STREQUAL ".")
    set(_dir ${_root}/${A_BUNDLE}/Contents/Resources)
  else()
    set(_dir ${_root}/${A_BUNDLE}/Contents/Resources/${A_RESOURCES})
  endif()
  set(_stamp ${_root}/apic2.stamp)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND $<TARGET_FILE:zolt_skingen> --product ${A_PRODUCT} --edition ${A_EDITION} --format ${A_FORMAT}
            --fonts ${ZOLT_SKIN_FONT_DIR} --out ${_dir} --contact-sheet ${_root}/contact_sheet.png
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS zolt_skingen
    COMMENT "Drawing the ${A_PRODUCT} edition ${A_EDITION} skin"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${_stamp})
  set_target_properties(${target} PROPERTIES ZOLT_SKIN_DIR ${_dir} ZOLT_SKIN_STAMP ${_stamp})
endfunction()

#   zolt_use_skin(<target> <skin target> <DEFINE>)
#
# gives <target> the skin's apic2 folder as the text macro <DEFINE> and builds the skin first: for
# tests and fuzz targets that make their own bundle folders around a product's skin.
function(zolt_use_skin target skin define)
  if(TARGET ${target})
    add_dependencies(${target} ${skin})
    target_compile_definitions(${target} PRIVATE ${define}="$<TARGET_PROPERTY:${skin},ZOLT_SKIN_DIR>")
  endif()
endfunction()

#   zolt_tool_skin(<target> <tool target> [<argument>...])
#
# a skin drawn by a program of the tree instead of zolt_skingen: runs `<tool> <arguments>
# <folder>` into an emptied folder <binary dir>/pictures/apic2 whenever the tool changes. The
# target <target> has the properties of a zolt_skin target (ZOLT_SKIN_DIR, ZOLT_SKIN_STAMP).
function(zolt_tool_skin target tool)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures/apic2)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/pictures/apic2.stamp)
  add_custom_command(OUTPUT ${_stamp} COMMAND ${CMAKE_COMMAND} -E rm -rf ${_dir}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
                     COMMAND ${tool} ${ARGN} ${_dir} COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
                     DEPENDS ${tool} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${_stamp})
  set_target_properties(${target} PROPERTIES ZOLT_SKIN_DIR ${_dir} ZOLT_SKIN_STAMP ${_stamp})
endfunction()
