# zolt_synquell_std(TARGET)
#     links an executable with the instrument's standard-edition editor (bundles take the same
#     from their zolt_product call, cmake/ZoltProduct.cmake): the library
#     synquell_gui_std and the edition's own tempo text, as an object that comes before every
#     library on the link line (the instrument's library has the first edition's).
function(zolt_synquell_std target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:synquell_param_tempo_std>)
  target_link_libraries(${target} PRIVATE synquell_gui_std)
endfunction()

# zolt_synquell_std_test(NAME [TSAN] [BENCH] [SKIN] [BUNDLE <bundle target>] [SOURCES ...]
#                        [DEPS ...] [DEFINES ...] [INCLUDES ...])
#     a test of the standard-edition editor, linked by zolt_synquell_std: the calling folder's
#     sources (or SOURCES) as a GoogleTest executable, or with BENCH as a benchmark. BUNDLE builds
#     that bundle first and gives the test its folder as SYNQUELL_BUNDLE (skin, factory banks);
#     SKIN gives it the edition's drawn skin folder as SYNQUELL_STD_SKIN_DIR.
#     The ThreadSanitizer tree makes it only with TSAN, the fuzz tree never; BENCH only in the
#     plain tree.
function(zolt_synquell_std_test name)
  cmake_parse_arguments(A "TSAN;BENCH;SKIN" "BUNDLE" "SOURCES;DEPS;DEFINES;INCLUDES" ${ARGN})
  if(ZOLT_FUZZ OR (ZOLT_TSAN AND (A_BENCH OR NOT A_TSAN)))
    return()
  endif()
  set(_tsan)
  if(A_TSAN)
    set(_tsan TSAN)
  endif()
  if(A_BENCH)
    zolt_bench(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
  elseif(A_SOURCES)
    zolt_test(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} ${_tsan})
  else()
    zolt_folder_test(${name} DEPS ${A_DEPS} ${_tsan})
  endif()
  if(NOT TARGET ${name})
    return()
  endif()
  zolt_synquell_std(${name})
  if(A_INCLUDES)
    target_include_directories(${name} PRIVATE ${A_INCLUDES})
  endif()
  if(A_BUNDLE)
    target_compile_definitions(${name} PRIVATE SYNQUELL_BUNDLE="$<TARGET_PROPERTY:${A_BUNDLE},ZOLT_BUNDLE_DIR>")
    add_dependencies(${name} ${A_BUNDLE})
  endif()
  if(A_SKIN)
    zolt_use_skin(${name} synquell_std_skin SYNQUELL_STD_SKIN_DIR)
  endif()
  if(A_DEFINES)
    target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  endif()
endfunction()
