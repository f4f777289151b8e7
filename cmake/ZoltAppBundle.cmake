# Applications in the macOS folder layout:
#
#   zolt_app_bundle(<executable target> NAME <name> IDENTIFIER <id> [RESOURCES <files...>]
#                   [RESOURCE_BASE <folder>])
#
# puts the executable at <binary dir>/<name>.app/Contents/MacOS/<name>, writes
# Contents/Info.plist (package type APPL) and copies each of RESOURCES into Contents/Resources/,
# keeping its path relative to RESOURCE_BASE (by default the calling folder). The bundle folder
# is in the target property ZOLT_BUNDLE_DIR.
function(zolt_app_bundle target)
  cmake_parse_arguments(A "" "NAME;IDENTIFIER;RESOURCE_BASE" "RESOURCES" ${ARGN})
  if(NOT A_NAME OR NOT A_IDENTIFIER)
    message(FATAL_ERROR "zolt_app_bundle: NAME and IDENTIFIER are required")
  endif()
  set(_bundle ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}.app)
  set(_contents ${_bundle}/Contents)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${A_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${_contents}/MacOS
    ZOLT_BUNDLE_DIR ${_bundle})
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
\t<string>APPL</string>
</dict>
</plist>
")
  set(_base ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_RESOURCE_BASE)
    get_filename_component(_base ${A_RESOURCE_BASE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(_outputs "")
  foreach(_f IN LISTS A_RESOURCES)
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH _rel ${_base} ${_abs})
    if(_rel MATCHES "^\\.\\./")
      get_filename_component(_rel ${_abs} NAME)
    endif()
    set(_out ${_contents}/Resources/${_rel})
    add_custom_command(OUTPUT ${_out} COMMAND ${CMAKE_COMMAND} -E copy ${_abs} ${_out} DEPENDS ${_abs} VERBATIM)
    list(APPEND _outputs ${_out})
  endforeach()
  add_custom_target(${target}_resources DEPENDS ${_outputs})
  add_custom_command(TARGET ${target} PRE_LINK COMMAND ${CMAKE_COMMAND} -E make_directory ${_contents}/Resources)
  add_dependencies(${target} ${target}_resources)
endfunction()
