/*
 * Keeps the list of open resource folders and reads named resources from them into new handles.
 * Opening adds a folder's path to the list under a fresh number and makes it current; a lookup
 * copies the paths to search under the mutex, then reads the files without it. Nothing is cached,
 * so each successful lookup gives a separate copy. The calls report through one status value
 * shared by the whole process, which ResError returns.
 */
#include "platform/carbon/Resources.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct ResFile {
  ResFileRefNum num;
  std::string path;
};

std::mutex g_mutex;
std::vector<ResFile> g_chain;  // opening order: the last one is the top of the chain
// Guarded by g_mutex. Names an entry of g_chain, or is kResFileNotOpened when the chain is empty;
// opening, closing and choosing a file all keep this true.
ResFileRefNum g_current = kResFileNotOpened;
// Counts up at each open; closing a file does not give its number back.
ResFileRefNum g_next = 1;
std::atomic<OSErr> g_res_error{noErr};

void set_error(OSErr e) { g_res_error.store(e, std::memory_order_relaxed); }

bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The highest byte is the first character: 0x54455854 gives "TEXT". 0x612F6220 holds a '/', so it
// gives "612F6220".
std::string type_folder(ResType type) {
  char c[4] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
  bool printable = true;
  for (char ch : c) {
    const unsigned char u = static_cast<unsigned char>(ch);
    printable = printable && u >= 0x20 && u < 0x7F && ch != '/';
  }
  if (printable) {
    return std::string(c, 4);
  }
  char hex[9];
  std::snprintf(hex, sizeof(hex), "%08X", unsigned(type));
  return hex;
}

// The first byte is the length, the characters follow. The checks keep the path built in load
// inside the type folder: a '/' or ".." would lead out of it, and a NUL would cut the path short
// at c_str(). out may be filled even when the result is false.
bool name_of(ConstStringPtr name, std::string& out) {
  if (name == nullptr || name[0] == 0) {
    return false;
  }
  out.assign(reinterpret_cast<const char*>(name + 1), name[0]);
  return out != "." && out != ".." && out.find('/') == std::string::npos && out.find('\0') == std::string::npos;
}

// Reads a resource of one file; null when it is not there.
Handle load(const std::string& file, ResType type, const std::string& name, OSErr& err) {
  const std::string path = file + "/" + type_folder(type) + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // Any failure to open counts as not found, which lets get_named go on to the next file.
  if (f == nullptr) {
    err = resNotFound;
    return nullptr;
  }
  std::vector<char> data;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    data.insert(data.end(), buf, buf + n);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    err = mapReadErr;
    return nullptr;
  }
  Handle h = NewHandle(Size(data.size()));
  if (h == nullptr) {
    err = memFullErr;
    return nullptr;
  }
  // An empty file yields a valid handle of size 0; the copy is skipped because data() may then be
  // null.
  if (!data.empty()) {
    std::memcpy(*h, data.data(), data.size());
  }
  err = noErr;
  return h;
}

// Walks from the newest file to the oldest and collects paths from the current one on. With files
// 1, 2, 3 open and 2 current, it searches 2 then 1, or only 2 when one_file is set.
Handle get_named(ResType type, ConstStringPtr name, bool one_file) {
  std::string n;
  if (!name_of(name, n)) {
    set_error(resNotFound);
    return nullptr;
  }
  std::vector<std::string> files;
  {
    // Held only while paths are copied, so slow file reads do not block other callers. A file
    // closed in the meantime may still be read.
    std::lock_guard<std::mutex> lock(g_mutex);
    bool started = false;
    for (auto it = g_chain.rbegin(); it != g_chain.rend(); ++it) {
      started = started || it->num == g_current;
      if (started) {
        files.push_back(it->path);
        if (one_file) {
          break;
        }
      }
    }
  }
  OSErr err = resNotFound;
  for (const std::string& f : files) {
    Handle h = load(f, type, n, err);
    // Only resNotFound moves the search on. A read or memory error ends it, so the caller does not
    // silently get a resource of the same name from an older file.
    if (h != nullptr || err != resNotFound) {
      set_error(err);
      return h;
    }
  }
  set_error(resNotFound);
  return nullptr;
}

}  // namespace

extern "C" {

// On failure the chain and the current file stay as they were. Opening the same folder twice makes
// two entries, each to be closed by its own number.
ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8 /*permission*/) {
  char path[PATH_MAX];
  if (ref == nullptr || FSRefMakePath(ref, reinterpret_cast<UInt8*>(path), sizeof(path)) != noErr ||
      !is_dir(path)) {
    set_error(mapReadErr);
    return kResFileNotOpened;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  const ResFileRefNum num = g_next++;
  g_chain.push_back(ResFile{num, path});
  g_current = num;
  set_error(noErr);
  return num;
}

void CloseResFile(ResFileRefNum refNum) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (auto it = g_chain.begin(); it != g_chain.end(); ++it) {
    if (it->num == refNum) {
      g_chain.erase(it);
      if (g_current == refNum) {
        // The newest remaining file takes over, not the next one down: with 1, 2, 3 open and 2
        // current, closing 2 makes 3 current.
        g_current = g_chain.empty() ? ResFileRefNum(kResFileNotOpened) : g_chain.back().num;
      }
      set_error(noErr);
      return;
    }
  }
  set_error(resFNotFound);
}

ResFileRefNum CurResFile(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_current;
}

// Moves no entry: only the starting point of later searches changes. An unknown number leaves the
// current file alone.
void UseResFile(ResFileRefNum refNum) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const ResFile& f : g_chain) {
    if (f.num == refNum) {
      g_current = refNum;
      set_error(noErr);
      return;
    }
  }
  set_error(resFNotFound);
}

OSErr ResError(void) { return g_res_error.load(std::memory_order_relaxed); }

Handle GetNamedResource(ResType theType, ConstStringPtr name) { return get_named(theType, name, false); }

Handle Get1NamedResource(ResType theType, ConstStringPtr name) { return get_named(theType, name, true); }

// A null handle is accepted and still sets the status to noErr.
void ReleaseResource(Handle theResource) {
  if (theResource != nullptr) {
    DisposeHandle(theResource);
  }
  set_error(noErr);
}

ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle) {
  CFURLRef url = bundle != nullptr ? CFBundleCopyExecutableURL(bundle) : nullptr;
  if (url == nullptr) {
    set_error(mapReadErr);
    return kResFileNotOpened;
  }
  char exe[PATH_MAX];
  const bool ok = CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(exe), sizeof(exe));
  // Released before ok is tested, so the failure returns below leak nothing.
  CFRelease(url);
  CFURLRef res_url = CFBundleCopyResourcesDirectoryURL(bundle);
  char res[PATH_MAX];
  const bool res_ok =
      res_url != nullptr && CFURLGetFileSystemRepresentation(res_url, true, reinterpret_cast<UInt8*>(res), sizeof(res));
  if (res_url != nullptr) {
    CFRelease(res_url);
  }
  // Must come before exe and res are read, as a failed conversion may leave them without a valid
  // string.
  if (!ok || !res_ok) {
    set_error(mapReadErr);
    return kResFileNotOpened;
  }
  const char* slash = std::strrchr(exe, '/');
  const std::string path = std::string(res) + "/" + (slash != nullptr ? slash + 1 : exe) + ".rsrc";
  FSRef ref;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr) {
    set_error(mapReadErr);
    return kResFileNotOpened;
  }
  // Takes g_mutex itself, which is not recursive, so it must not be held here.
  return FSOpenResFile(&ref, 1);
}

void CFBundleCloseBundleResourceMap(CFBundleRef /*bundle*/, ResFileRefNum refNum) { CloseResFile(refNum); }

}  // extern "C"
