/*
 * Finds libsndfile at run time and hands out its entry points by name. The default constructor
 * turns the location of this binary into a list of candidate paths and keeps the first one that
 * opens. The handle stays open until the destructor, so pointers from find_symbol must not outlive
 * the object.
 */
#include "zolt/lsfw/LibSndFileWrapperImpl.h"

#include "zolt/zdbg/Log.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace zolt::lsfw {

namespace {

const char kFrameworksName[] = "/../Frameworks/libsndfile.so";
const char kSystemName[] = "libsndfile.so.1";

// Any address inside this binary.
void anchor() {}

}  // namespace

LibSndFileWrapperImpl::LibSndFileWrapperImpl() { open_first(get_search_paths(get_binary_path())); }

LibSndFileWrapperImpl::LibSndFileWrapperImpl(const std::vector<std::string>& path_arr) { open_first(path_arr); }

LibSndFileWrapperImpl::~LibSndFileWrapperImpl() {
  if (_dll_handle != nullptr) {
    ::dlclose(_dll_handle);
  }
}

void* LibSndFileWrapperImpl::find_symbol(const char* name_0) const {
  if (_dll_handle == nullptr) {
    return nullptr;
  }
  ::dlerror();
  void* sym_ptr = ::dlsym(_dll_handle, name_0);
  if (sym_ptr == nullptr) {
    // Reading dlerror also clears it, so the text is fetched once and kept.
    const char* err_0 = ::dlerror();
    ZOLT_LOG_ERROR("dlsym %1% failed with error %2%", name_0, err_0 != nullptr ? err_0 : "");
  }
  return sym_ptr;
}

std::vector<std::string> LibSndFileWrapperImpl::get_search_paths(const std::string& binary_path) {
  std::vector<std::string> path_arr;
  // A binary at /a/bin/prog gives /a/bin/../Frameworks/libsndfile.so as the first candidate.
  const size_t slash = binary_path.rfind('/');
  if (slash != std::string::npos) {
    path_arr.push_back(binary_path.substr(0, slash) + kFrameworksName);
  }
  path_arr.push_back(kSystemName);
  return path_arr;
}

std::string LibSndFileWrapperImpl::get_binary_path() {
  Dl_info info;
  // dladdr names the object that contains anchor, which is a shared object when this code is
  // linked into one, not the running program.
  if (::dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || info.dli_fname == nullptr) {
    return std::string();
  }
  char resolved[PATH_MAX];
  const char* path_0 = info.dli_fname;
  // The program itself may be named as it was started.
  if (::realpath(path_0, resolved) == nullptr && ::realpath("/proc/self/exe", resolved) == nullptr) {
    return std::string();
  }
  return resolved;
}

void LibSndFileWrapperImpl::open_first(const std::vector<std::string>& path_arr) {
  std::string last_error;
  for (const std::string& path : path_arr) {
    // RTLD_NOW makes a library with unresolved functions fail here, so the next path gets its
    // turn, instead of failing at a later call.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) {
      _dll_handle = handle;
      _loaded_path = path;
      return;
    }
    const char* err_0 = ::dlerror();
    // Only the last failure is logged.
    last_error = err_0 != nullptr ? err_0 : path;
  }
  ZOLT_LOG_ERROR("dlopen failed with error %1%", last_error.c_str());
}

}  // namespace zolt::lsfw
