// The Core Foundation URL calls that take or give File Manager references (declared in
// CFURL.h); they live here because they need the File Manager.
#include "platform/carbon/Files.h"
#include "platform/carbon/FilesInternal.h"
#include "platform/corefoundation/CFURL.h"

#include <sys/stat.h>

#include <limits.h>

#include <string>

extern "C" {

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  if (url == nullptr || fsRef == nullptr) {
    return false;
  }
  UInt8 path[PATH_MAX + 1];
  if (!CFURLGetFileSystemRepresentation(url, true, path, sizeof(path))) {
    return false;
  }
  return FSPathMakeRef(path, fsRef, nullptr) == noErr;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* fsRef) {
  std::string path;
  if (platform_carbon::fsref_to_path(fsRef, path) != noErr) {
    return nullptr;
  }
  struct stat st;
  const bool is_dir = ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return CFURLCreateFromFileSystemRepresentation(allocator, reinterpret_cast<const UInt8*>(path.data()),
                                                 static_cast<CFIndex>(path.size()), is_dir);
}

}  // extern "C"
