/*
 * Finds macOS-style bundle folders on Linux, reads their Info.plist, hands out URLs of what they
 * hold and loads their executables with dlopen. The main program, an identifier and a URL all lead
 * to get_or_make_no_lock, which keeps one Bundle per resolved folder path, so the same folder
 * gives the same reference. g_mutex guards that table and each bundle's string cache and library
 * handle; the path and plist entries are fixed after construction and can be read without it.
 * CFBundleLoadExecutable must succeed before a function can be looked up.
 */
#include "platform/corefoundation/CFBundle.h"

#include "platform/corefoundation/CFRuntime.h"

#include <plist/plist.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_cf {
namespace {

CFTypeID bundle_type_id() {
  static const CFTypeID id = cf_register_type();
  return id;
}

class Bundle : public CFObject {
public:
  explicit Bundle(const std::string& path) : CFObject(bundle_type_id()), _path(path) { read_info(); }
  ~Bundle() override {
    for (auto& e : _strings) {
      CFRelease(e.second);
    }
  }

  const std::string& path() const { return _path; }
  std::string executable_path() const {
    const auto it = _info.find("CFBundleExecutable");
    return it == _info.end() || it->second.empty() ? std::string() : _path + "/Contents/MacOS/" + it->second;
  }
  const std::string* info(const std::string& key) const {
    const auto it = _info.find(key);
    return it == _info.end() ? nullptr : &it->second;
  }
  // A CFString of an Info.plist entry, owned by the bundle.
  CFStringRef info_string(const std::string& key) {
    const std::string* v = info(key);
    if (v == nullptr) {
      return nullptr;
    }
    // Made on the first request and kept, so a string handed out earlier stays valid as long as
    // the bundle does.
    auto it = _strings.find(key);
    if (it == _strings.end()) {
      CFStringRef s = CFStringCreateWithCString(nullptr, v->c_str(), kCFStringEncodingUTF8);
      if (s == nullptr) {
        return nullptr;
      }
      it = _strings.emplace(key, s).first;
    }
    return it->second;
  }

  // Set by CFBundleLoadExecutable only; it is null also for a library the process loaded in some
  // other way.
  void* _handle = nullptr;

private:
  // The string entries at the top of Contents/Info.plist (XML or binary).
  void read_info() {
    const std::string plist_path = _path + "/Contents/Info.plist";
    std::FILE* f = std::fopen(plist_path.c_str(), "rb");
    if (f == nullptr) {
      return;
    }
    std::string data;
    char buf[4096];
    std::size_t n = 0;
    // Stops once 16 MiB (1 << 24) have been gathered, which keeps the size within the uint32_t
    // passed to the parser.
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0 && data.size() < (1u << 24)) {
      data.append(buf, n);
    }
    std::fclose(f);
    plist_t root = nullptr;
    plist_from_memory(data.data(), uint32_t(data.size()), &root);
    if (root == nullptr) {
      return;
    }
    if (plist_get_node_type(root) == PLIST_DICT) {
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(root, &it);
      while (it != nullptr) {
        char* key = nullptr;
        plist_t val = nullptr;
        // key is a fresh copy, freed below; val stays part of root and must not be freed. A null
        // key marks the end of the dictionary.
        plist_dict_next_item(root, it, &key, &val);
        if (key == nullptr) {
          break;
        }
        // Numbers, booleans and nested containers are passed over, so asking for one of them gives
        // null, as if the key were absent.
        if (val != nullptr && plist_get_node_type(val) == PLIST_STRING) {
          char* s = nullptr;
          plist_get_string_val(val, &s);
          if (s != nullptr) {
            _info[key] = s;
            std::free(s);
          }
        }
        std::free(key);
      }
      std::free(it);
    }
    plist_free(root);
  }

  std::string _path;
  std::map<std::string, std::string> _info;
  std::map<std::string, CFStringRef> _strings;
};

// The functions named _no_lock expect their caller to hold this already.
std::mutex g_mutex;
// Every bundle the process has met, by folder path; they live until the process ends.
struct Registry : std::map<std::string, Bundle*> {
  ~Registry() {
    for (auto& e : *this) {
      delete e.second;
    }
  }
};
Registry g_bundles;

Bundle* as_bundle(CFBundleRef b) { return cf_cast<Bundle>(b, bundle_type_id()); }

// Follows symbolic links, so different spellings of a path come down to one table key. Empty when
// the path does not resolve.
std::string real_path(const std::string& p) {
  char buf[PATH_MAX];
  return ::realpath(p.c_str(), buf) != nullptr ? std::string(buf) : std::string();
}

bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parent(const std::string& p) {
  const std::size_t pos = p.rfind('/');
  // "/a/b" gives "/a"; "/a" and a name with no slash both give "/".
  return pos == std::string::npos || pos == 0 ? std::string("/") : p.substr(0, pos);
}

// The bundle folder that holds a file in its Contents/MacOS folder, or empty.
std::string bundle_of_executable(const std::string& file) {
  // For /opt/Synth.component/Contents/MacOS/Synth these are the MacOS and Contents folders, and
  // the result is /opt/Synth.component.
  const std::string macos = parent(file);
  const std::string contents = parent(macos);
  // The lengths are tested first, because size() - 6 would wrap round on a shorter string. The
  // slash in each suffix makes only whole folder names count, so /opt/OldMacOS is not taken.
  if (macos.size() < 6 || macos.compare(macos.size() - 6, 6, "/MacOS") != 0 || contents.size() < 9 ||
      contents.compare(contents.size() - 9, 9, "/Contents") != 0) {
    return std::string();
  }
  return parent(contents);
}

// Without the lock held, two threads could each make a Bundle for one folder.
Bundle* get_or_make_no_lock(const std::string& dir) {
  auto it = g_bundles.find(dir);
  if (it != g_bundles.end()) {
    return it->second;
  }
  Bundle* b = new Bundle(dir);
  g_bundles.emplace(dir, b);
  return b;
}

int collect_object(struct dl_phdr_info* info, size_t, void* data) {
  // The main program is reported with an empty name and skipped here; scan_loaded_no_lock adds it
  // as /proc/self/exe.
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
    static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
  }
  return 0;
}

// Meets the bundles of every shared object loaded now.
void scan_loaded_no_lock() {
  std::vector<std::string> objects;
  dl_iterate_phdr(collect_object, &objects);
  objects.push_back("/proc/self/exe");
  for (const std::string& o : objects) {
    const std::string file = real_path(o);
    if (file.empty()) {
      continue;
    }
    const std::string dir = bundle_of_executable(file);
    if (!dir.empty() && is_dir(dir + "/Contents")) {
      get_or_make_no_lock(dir);
    }
  }
}

std::string cf_to_std(CFStringRef s) {
  if (s == nullptr) {
    return std::string();
  }
  // Null here means only that the string cannot lend its characters as UTF-8; they are then copied
  // out into a buffer, with one byte more for the ending NUL.
  if (const char* p = CFStringGetCStringPtr(s, kCFStringEncodingUTF8)) {
    return p;
  }
  const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(s), kCFStringEncodingUTF8) + 1;
  std::vector<char> buf(std::size_t(size > 0 ? size : 1));
  return CFStringGetCString(s, buf.data(), CFIndex(buf.size()), kCFStringEncodingUTF8) ? std::string(buf.data())
                                                                                        : std::string();
}

CFURLRef dir_url(const std::string& path) {
  return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                 CFIndex(path.size()), true);
}

CFURLRef file_url(const std::string& path) {
  return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                 CFIndex(path.size()), false);
}

// A single path component: no '/', not "." or "..".
bool is_plain_component(const std::string& s) { return s.find('/') == std::string::npos && s != "." && s != ".."; }

}  // namespace
}  // namespace platform_cf

using namespace platform_cf;

extern "C" {

CFTypeID CFBundleGetTypeID(void) { return bundle_type_id(); }

CFBundleRef CFBundleGetMainBundle(void) {
  const std::string exe = real_path("/proc/self/exe");
  if (exe.empty()) {
    return nullptr;
  }
  std::string dir = bundle_of_executable(exe);
  // A program outside a bundle still gets one: for /usr/bin/host it is the folder /usr/bin.
  if (dir.empty()) {
    dir = parent(exe);
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  return reinterpret_cast<CFBundleRef>(get_or_make_no_lock(dir));
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  if (bundleID == nullptr) {
    return nullptr;
  }
  const std::string id = cf_to_std(bundleID);
  std::lock_guard<std::mutex> lock(g_mutex);
  // Scans again at each call, so libraries loaded since the last one are found. Bundles met
  // earlier through CFBundleCreate are searched too, loaded or not; when two share an identifier,
  // the first in path order wins.
  scan_loaded_no_lock();
  for (auto& e : g_bundles) {
    const std::string* v = e.second->info("CFBundleIdentifier");
    if (v != nullptr && *v == id) {
      return reinterpret_cast<CFBundleRef>(e.second);
    }
  }
  return nullptr;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  if (bundleURL == nullptr) {
    return nullptr;
  }
  char buf[PATH_MAX];
  if (!CFURLGetFileSystemRepresentation(bundleURL, true, reinterpret_cast<UInt8*>(buf), sizeof(buf))) {
    return nullptr;
  }
  const std::string dir = real_path(buf);
  if (dir.empty() || !is_dir(dir)) {
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  Bundle* b = get_or_make_no_lock(dir);
  // The table keeps the bundle for itself; this further reference is the caller's to release. The
  // two Get calls above add none.
  b->retain();
  return reinterpret_cast<CFBundleRef>(b);
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return nullptr;
  }
  // Needed even for what looks like a read, as info_string may add to the cache.
  std::lock_guard<std::mutex> lock(g_mutex);
  return b->info_string("CFBundleIdentifier");
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr || key == nullptr) {
    return nullptr;
  }
  const std::string k = cf_to_std(key);
  std::lock_guard<std::mutex> lock(g_mutex);
  return b->info_string(k);
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  return b == nullptr ? nullptr : dir_url(b->path());
}

// The URL is built from the path alone; the folder need not exist.
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  return b == nullptr ? nullptr : dir_url(b->path() + "/Contents/Resources");
}

CFURLRef CFBundleCopyPrivateFrameworksURL(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  return b == nullptr ? nullptr : dir_url(b->path() + "/Contents/Frameworks");
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return nullptr;
  }
  const std::string exe = b->executable_path();
  struct stat st;
  if (exe.empty() || ::stat(exe.c_str(), &st) != 0) {
    return nullptr;
  }
  return file_url(exe);
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr || resourceName == nullptr) {
    return nullptr;
  }
  std::string name = cf_to_std(resourceName);
  const std::string type = cf_to_std(resourceType);
  const std::string sub = cf_to_std(subDirName);
  if (!type.empty()) {
    name += "." + type;
  }
  // Tested after joining, so a slash in either the name or the type is refused.
  if (name.empty() || !is_plain_component(name)) {
    return nullptr;
  }
  std::string path = b->path() + "/Contents/Resources/";
  if (!sub.empty()) {
    path += sub + "/";
  }
  path += name;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return nullptr;
  }
  return S_ISDIR(st.st_mode) ? dir_url(path) : file_url(path);
}

CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef bundle, CFStringRef resourceType, CFStringRef subDirName) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return nullptr;
  }
  const std::string type = cf_to_std(resourceType);
  const std::string sub = cf_to_std(subDirName);
  std::string dir = b->path() + "/Contents/Resources";
  if (!sub.empty()) {
    dir += "/" + sub;
  }
  const std::string suffix = type.empty() ? std::string() : "." + type;
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      struct stat st;
      // stat follows links, so a link to a regular file counts, while folders and broken links do
      // not.
      if (name == "." || name == ".." || ::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        continue;
      }
      // With type "preset", "Init.preset" matches, but a file called just ".preset" does not, as
      // something must stand before the suffix.
      if (suffix.empty() || (name.size() > suffix.size() &&
                             name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)) {
        names.push_back(name);
      }
    }
    ::closedir(d);
  }
  // readdir promises no order; sorting by name gives the caller a stable one.
  std::sort(names.begin(), names.end());
  std::vector<const void*> urls;
  for (const std::string& name : names) {
    if (CFURLRef u = file_url(dir + "/" + name)) {
      urls.push_back(u);
    }
  }
  // The array takes its own retain on each URL, so the references from file_url are dropped once
  // it is made. A missing folder gives an empty array, not null.
  CFArrayRef array = CFArrayCreate(nullptr, urls.data(), CFIndex(urls.size()), &kCFTypeArrayCallBacks);
  for (const void* u : urls) {
    CFRelease(u);
  }
  return array;
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return false;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  // Loading again takes no second handle, so a single unload undoes any number of loads.
  if (b->_handle != nullptr) {
    return true;
  }
  const std::string exe = b->executable_path();
  if (exe.empty()) {
    return false;
  }
  // RTLD_NOW makes an unresolved function fail the load here rather than at a later call;
  // RTLD_LOCAL keeps bundles that export the same entry names from clashing. After a failure the
  // handle is still null, so another call tries again.
  b->_handle = ::dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
  return b->_handle != nullptr;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return false;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  return b->_handle != nullptr;
}

void CFBundleUnloadExecutable(CFBundleRef bundle) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr) {
    return;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  if (b->_handle != nullptr) {
    ::dlclose(b->_handle);
    // Cleared so that lookups answer null and a later load calls dlopen again.
    b->_handle = nullptr;
  }
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName) {
  Bundle* b = as_bundle(bundle);
  if (b == nullptr || functionName == nullptr) {
    return nullptr;
  }
  const std::string name = cf_to_std(functionName);
  std::lock_guard<std::mutex> lock(g_mutex);
  return b->_handle != nullptr ? ::dlsym(b->_handle, name.c_str()) : nullptr;
}

}  // extern "C"
