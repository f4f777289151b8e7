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

// The library of that soname, opened once (never closed) and kept local to its users; null when
// it cannot be opened.
inline void* open_editor_lib(const char* soname_0) { return ::dlopen(soname_0, RTLD_NOW | RTLD_LOCAL); }

}  // namespace platform::cocoa

// Declares a member per function of the list, typed as the library's header declares it.
#define ZOLT_EDITOR_LIB_MEMBER(f) decltype(&::f) f = nullptr;
// Resolves a member from the open handle `lib` of the table `api`; false from the filling
// lambda when one is missing.
#define ZOLT_EDITOR_LIB_RESOLVE(f)                                  \
  api.f = reinterpret_cast<decltype(&::f)>(::dlsym(lib, #f));       \
  if (api.f == nullptr) return false;
