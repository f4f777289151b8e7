# Packages unpacked by scripts/local-debs.sh into a project-local prefix (never installed).
set(ZOLT_LOCAL_ROOT "${ZOLT_ROOT}/build-deps/root" CACHE PATH "Prefix of the packages unpacked by scripts/local-debs.sh")
set(ZOLT_LOCAL_LIBDIR "${ZOLT_LOCAL_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")

# V8 from libnode: `zolt_v8`, linked from the prefix with an rpath to it. V8 is built without
# run-time type information, so its users leave out the sanitizer's vptr check (it needs the
# typeinfo of V8's classes).
if(EXISTS "${ZOLT_LOCAL_ROOT}/usr/include/node/v8.h" AND EXISTS "${ZOLT_LOCAL_LIBDIR}/libnode.so.108")
  add_library(zolt_v8 SHARED IMPORTED GLOBAL)
  set_target_properties(zolt_v8 PROPERTIES
    IMPORTED_LOCATION "${ZOLT_LOCAL_LIBDIR}/libnode.so.108"
    IMPORTED_SONAME "libnode.so.108"
    INTERFACE_INCLUDE_DIRECTORIES "${ZOLT_LOCAL_ROOT}/usr/include/node")
  if(ZOLT_SANITIZE OR ZOLT_FUZZ)
    set_property(TARGET zolt_v8 PROPERTY INTERFACE_COMPILE_OPTIONS -fno-sanitize=vptr)
  endif()
else()
  message(WARNING "V8 is missing from ${ZOLT_LOCAL_ROOT}: run scripts/local-debs.sh (scripts/setup.sh does)")
endif()
