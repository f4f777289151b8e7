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
  set_property(GLOBAL APPEND PROPERTY ZOLT_BUNDLE_TARGETS ${target})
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
  zolt_bundle_copy_resources(_outputs ${_contents} "${A_RESOURCE_BASE}" ${A_RESOURCES})
  add_custom_target(${target}_resources DEPENDS ${_outputs})
  add_custom_command(TARGET ${target} PRE_LINK COMMAND ${CMAKE_COMMAND} -E make_directory ${_contents}/Resources)
  add_dependencies(${target} ${target}_resources)
endfunction()
