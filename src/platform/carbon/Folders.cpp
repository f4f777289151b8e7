#include "platform/carbon/Folders.h"

#include "platform/carbon/FilesInternal.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

std::string home() {
  std::string h = env("HOME");
  if (!h.empty()) {
    return h;
  }
  struct passwd* pw = ::getpwuid(::getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? std::string(pw->pw_dir) : std::string("/");
}

// An XDG base folder: the variable when it holds an absolute path, else the default below ~.
std::string xdg_home(const char* name, const char* fallback) {
  std::string v = env(name);
  return !v.empty() && v[0] == '/' ? v : home() + "/" + fallback;
}

// The first absolute entry of an XDG search list, else the default.
std::string xdg_first_dir(const char* name, const char* fallback) {
  std::string v = env(name);
  size_t start = 0;
  while (start <= v.size()) {
    size_t end = v.find(':', start);
    std::string part = v.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty() && part[0] == '/') {
      return part;
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return fallback;
}

std::string temporary() {
  std::string t = env("TMPDIR");
  return !t.empty() && t[0] == '/' ? t : std::string("/tmp");
}

std::string user_folder(OSType type) {
  switch (type) {
    case kRootFolderType:
      return "/";
    case kPreferencesFolderType:
      return xdg_home("XDG_CONFIG_HOME", ".config");
    case kLogsFolderType:
      return xdg_home("XDG_STATE_HOME", ".local/state") + "/Logs";
    case kApplicationSupportFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share");
    case kCachedDataFolderType:
      return xdg_home("XDG_CACHE_HOME", ".cache");
    case kFontsFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share") + "/fonts";
    case kTrashFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share") + "/Trash/files";
    case kTemporaryFolderType:
      return temporary();
    case kDesktopFolderType:
      return home() + "/Desktop";
    case kDocumentsFolderType:
      return home() + "/Documents";
    case kMusicDocumentsFolderType:
      return home() + "/Music";
    case kCurrentUserFolderType:
      return home();
    case kApplicationsFolderType:
      return home() + "/Applications";
    case kFrameworksFolderType:
      return home() + "/.local/lib";
    case kDomainLibraryFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share");
    case kAudioPlugInsFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share") + "/Audio/Plug-Ins";
    case kAudioComponentsFolderType:
      return xdg_home("XDG_DATA_HOME", ".local/share") + "/Audio/Plug-Ins/Components";
    default:
      return std::string();
  }
}

std::string local_folder(OSType type) {
  switch (type) {
    case kRootFolderType:
      return "/";
    case kPreferencesFolderType:
      return xdg_first_dir("XDG_CONFIG_DIRS", "/etc/xdg");
    case kApplicationSupportFolderType:
      return xdg_first_dir("XDG_DATA_DIRS", "/usr/local/share");
    case kFontsFolderType:
      return xdg_first_dir("XDG_DATA_DIRS", "/usr/local/share") + "/fonts";
    case kLogsFolderType:
      return "/var/log";
    case kCachedDataFolderType:
      return "/var/cache";
    case kApplicationsFolderType:
      return "/opt";
    case kFrameworksFolderType:
      return "/usr/local/lib";
    case kSharedUserDataFolderType:
      return "/var/tmp";
    case kDomainLibraryFolderType:
      return xdg_first_dir("XDG_DATA_DIRS", "/usr/local/share");
    case kAudioPlugInsFolderType:
      return xdg_first_dir("XDG_DATA_DIRS", "/usr/local/share") + "/Audio/Plug-Ins";
    case kAudioComponentsFolderType:
      return xdg_first_dir("XDG_DATA_DIRS", "/usr/local/share") + "/Audio/Plug-Ins/Components";
    case kTemporaryFolderType:
      return temporary();
    default:
      return std::string();
  }
}

std::string system_folder(OSType type) {
  switch (type) {
    case kRootFolderType:
      return "/";
    case kPreferencesFolderType:
      return "/etc";
    case kApplicationSupportFolderType:
      return "/usr/share";
    case kFontsFolderType:
      return "/usr/share/fonts";
    case kLogsFolderType:
      return "/var/log";
    case kCachedDataFolderType:
      return "/var/cache";
    case kFrameworksFolderType:
      return "/usr/lib";
    case kDomainLibraryFolderType:
      return "/usr/share";
    case kApplicationsFolderType:
      return "/usr/bin";
    case kTemporaryFolderType:
      return temporary();
    default:
      return std::string();
  }
}

// The platform keeps these folders for every account, so a caller may find them without asking
// for their creation; here they are made on first use.
bool is_kept_for_every_user(OSType type) { return type == kLogsFolderType; }

// A folder on the filesystem dev that this process may write into.
bool is_writable_folder_on(const std::string& path, dev_t dev) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == dev && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

extern "C" {

OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef) {
  if (foundRef == nullptr) {
    return paramErr;
  }
  std::string path;
  bool user_domain = false;
  switch (vRefNum) {
    case kUserDomain:
      path = user_folder(folderType);
      user_domain = true;
      break;
    case kOnAppropriateDisk:
      path = user_folder(folderType);
      user_domain = !path.empty();
      if (path.empty()) {
        path = local_folder(folderType);
      }
      if (path.empty()) {
        path = system_folder(folderType);
      }
      break;
    case kLocalDomain:
      path = local_folder(folderType);
      break;
    case kSystemDomain:
    case kOnSystemDisk:
      path = system_folder(folderType);
      break;
    default:
      return nsvErr;
  }
  if (path.empty()) {
    return fnfErr;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (!createFolder && !(user_domain && is_kept_for_every_user(folderType))) {
      return fnfErr;
    }
    OSErr err = platform_carbon::make_folders(path);
    if (err != noErr) {
      return err;
    }
  } else if (!S_ISDIR(st.st_mode)) {
    return errFSNotAFolder;
  }
  Boolean is_dir = FALSE;
  OSErr err = static_cast<OSErr>(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), foundRef, &is_dir));
  if (err == noErr && !is_dir) {
    return errFSNotAFolder;
  }
  return err;
}

}  // extern "C"

extern "C" {

OSStatus FSPathGetTemporaryDirectoryForReplaceObject(const UInt8* path, UInt8* tempDirPath, UInt32 maxPathSize,
                                                     OptionBits /*flags*/) {
  if (path == nullptr || tempDirPath == nullptr) {
    return paramErr;
  }
  const std::string target(reinterpret_cast<const char*>(path));
  struct stat st;
  if (target.empty() || ::lstat(target.c_str(), &st) != 0) {
    return fnfErr;
  }
  std::string found;
  const std::string tmp = temporary();
  if (is_writable_folder_on(tmp, st.st_dev)) {
    found = tmp;
  } else {
    // The object's own folder (the object itself when it is a folder), then its parents, while
    // they stay on its filesystem.
    std::string dir = target;
    if (!S_ISDIR(st.st_mode)) {
      const size_t slash = target.find_last_of('/');
      dir = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    }
    for (;;) {
      if (is_writable_folder_on(dir, st.st_dev)) {
        found = dir;
        break;
      }
      const size_t slash = dir.find_last_of('/');
      if (dir == "/" || dir == "." || slash == std::string::npos) {
        break;
      }
      dir = slash == 0 ? std::string("/") : dir.substr(0, slash);
    }
  }
  if (found.empty()) {
    return permErr;
  }
  if (found.back() != '/') {
    found += '/';
  }
  if (found.size() + 1 > maxPathSize) {
    return paramErr;
  }
  std::memcpy(tempDirPath, found.c_str(), found.size() + 1);
  return noErr;
}

}  // extern "C"
