#pragma once
// The system libraries only an editor uses (libpng for screenshots, FreeType for the text
// views), opened at their first use instead of with every bundle that links the window server:
// a host that never opens an editor maps neither, nor what they load in turn.
//
// A table of functions is filled once per process from the library's soname (given by the
// build); null when the library or one of its functions cannot be found, which the caller reports
// as that library missing.

#include <dlfcn.h>

namespace platform::cocoa {

// The table Api (declared with ZOLT_EDITOR_LIB_TABLE) filled from the library of that soname,
// opened at the first call (never closed) and kept local to its users; the same answer to every
// later call. Null when the library or one of the table's functions cannot be found.
template <class Api>
const Api* load_editor_lib(const char* soname_0) {
  static const Api* const loaded = [soname_0]() -> const Api* {
    static Api api;
    void* lib = ::dlopen(soname_0, RTLD_NOW | RTLD_LOCAL);
    return lib != nullptr && api.resolve(lib) ? &api : nullptr;
  }();
  return loaded;
}

}  // namespace platform::cocoa

// Declares a member per function of the list, typed as the library's header declares it.
#define ZOLT_EDITOR_LIB_MEMBER(f) decltype(&::f) f = nullptr;
// Resolves a member from the open handle `lib`; false from resolve when one is missing.
#define ZOLT_EDITOR_LIB_RESOLVE(f)                            \
  f = reinterpret_cast<decltype(&::f)>(::dlsym(lib, #f));     \
  if (f == nullptr) return false;
// A table named Name of the functions of the X-list FUNCTIONS, for load_editor_lib.
#define ZOLT_EDITOR_LIB_TABLE(Name, FUNCTIONS) \
  struct Name {                                \
    FUNCTIONS(ZOLT_EDITOR_LIB_MEMBER)          \
    bool resolve(void* lib) {                  \
      FUNCTIONS(ZOLT_EDITOR_LIB_RESOLVE)       \
      return true;                             \
    }                                          \
  };
