// The executable of a VST 2 bundle: the entry alone, which loads the plug-in's code from the
// bundle it really sits in and hands the host's call over to it.
//
// Hosts load the file they find in their VST folders, and users put symbolic links to the
// bundles' executables there. The dynamic loader looks for the libraries a shared object needs
// relative to the folder it was loaded from ($ORIGIN), the link's folder, where the bundle's
// Contents/Frameworks is not; the platform's own loader takes the executable's real folder. So
// this file needs nothing but the C library: it finds its real path, and from there the
// plug-in's code in the same folder (<name>.plugin.so, which finds its libraries relative to
// itself), and gives the host that one's entry.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "platform/vst2/Vst2Types.h"

namespace {

using Entry = AEffect* (*)(audioMasterCallback);

Entry load_entry() {
  Dl_info self{};
  if (::dladdr(reinterpret_cast<void*>(&load_entry), &self) == 0 || self.dli_fname == nullptr) return nullptr;
  char real[PATH_MAX];
  if (::realpath(self.dli_fname, real) == nullptr) {
    std::fprintf(stderr, "VSTPluginMain: no real path for %s\n", self.dli_fname);
    return nullptr;
  }
  const std::string code = std::string(real) + ".plugin.so";
  void* handle = ::dlopen(code.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* e = ::dlerror();
    std::fprintf(stderr, "VSTPluginMain: %s\n", e != nullptr ? e : code.c_str());
    return nullptr;
  }
  // The code stays loaded for the process, as the executable does.
  return reinterpret_cast<Entry>(::dlsym(handle, "VSTPluginMain"));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  static const Entry entry = load_entry();
  return entry != nullptr ? entry(host) : nullptr;
}
