/*
 * Turns an absolute path into a small file record and back. The path goes into a mutex-guarded
 * table, and the record carries its 1-based slot in parID, with a fixed volume number as the mark
 * of origin. fsspec_to_path checks both before it reads the table.
 */
#include "platform/carbon/FileSpecs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Marks the records this stand-in made.
const FSVolumeRefNum fss_volume = -1;

struct SpecTable {
  std::mutex mutex;
  std::vector<std::string> paths;
};

SpecTable& use_table() {
  static SpecTable table;
  return table;
}

// Equal paths get the same slot; the first path gets 1, so a zeroed parID designates nothing.
SInt32 slot_of(const std::string& path) {
  SpecTable& t = use_table();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (size_t i = 0; i < t.paths.size(); ++i) {
    if (t.paths[i] == path) {
      return SInt32(i + 1);
    }
  }
  t.paths.push_back(path);
  return SInt32(t.paths.size());
}

}  // namespace

extern "C" OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fss) {
  if (fileName == nullptr || fss == nullptr || vRefNum != 0 || dirID != 0) {
    return paramErr;
  }
  std::string path(reinterpret_cast<const char*>(fileName + 1), fileName[0]);
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
    return bdNamErr;
  }
  // "/a/" and "/a" must share one slot; the root keeps its slash.
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  std::memset(fss, 0, sizeof(FSSpec));
  fss->vRefNum = fss_volume;
  fss->parID = slot_of(path);
  const std::string leaf = path.substr(path.find_last_of('/') + 1);
  // A long leaf name is cut to fit. This does not affect fsspec_to_path, which goes by the slot.
  const size_t len = std::min(leaf.size(), sizeof(fss->name) - 1);
  fss->name[0] = static_cast<unsigned char>(len);
  std::memcpy(fss->name + 1, leaf.data(), len);
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? OSErr(noErr) : OSErr(fnfErr);
}

namespace platform_carbon {

OSErr fsspec_to_path(const FSSpec* fss, std::string& path) {
  if (fss == nullptr || fss->vRefNum != fss_volume || fss->parID < 1) {
    return paramErr;
  }
  SpecTable& t = use_table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (size_t(fss->parID) > t.paths.size()) {
    return paramErr;
  }
  path = t.paths[size_t(fss->parID) - 1];
  return noErr;
}

}  // namespace platform_carbon
