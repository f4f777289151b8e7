/*
 * Writes a file reference into a flat byte record and turns such a record back into a reference.
 * FSNewAlias stores the path together with the device and inode numbers seen at that moment.
 * FSResolveAlias checks the whole record against its handle before using the path, then compares
 * the stored numbers with what is at the path now. Both sides share put and get, so the byte
 * layout is decided in one place.
 */
#include "platform/carbon/Aliases.h"

#include "platform/carbon/FilesInternal.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

// Record layout, little-endian:
//   0  userType (4, zero)       4  aliasSize (2)
//   6  magic "zALS" (4)         10 version (2, 1)
//   12 device (8)               20 inode (8)
//   28 path length (2)          30 path bytes (no terminator)
namespace {

constexpr size_t kHeaderSize = 30;
constexpr UInt8 kMagic[4] = {'z', 'A', 'L', 'S'};
constexpr UInt16 kVersion = 1;

// Writes the low byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 34 12.
void put(UInt8* p, UInt64 v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    p[i] = static_cast<UInt8>(v >> (8 * i));
  }
}

UInt64 get(const UInt8* p, int bytes) {
  UInt64 v = 0;
  for (int i = 0; i < bytes; ++i) {
    // The cast comes before the shift, since shifts reach 56 bits and would overflow an int.
    v |= static_cast<UInt64>(p[i]) << (8 * i);
  }
  return v;
}

}  // namespace

extern "C" {

OSErr FSNewAlias(const FSRef*, const FSRef* target, AliasHandle* inAlias) {
  if (inAlias == nullptr) {
    return paramErr;
  }
  *inAlias = nullptr;
  std::string path;
  OSErr err = platform_carbon::fsref_to_path(target, path);
  if (err != noErr) {
    return err;
  }
  // lstat records a symbolic link itself, not its target, matching the check in FSResolveAlias.
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    return fnfErr;
  }
  // The total must fit the 16-bit size field, so the path may have at most 65535 - 30 = 65505
  // bytes.
  if (path.size() > 0xFFFF - kHeaderSize) {
    return paramErr;
  }
  const size_t size = kHeaderSize + path.size();
  Handle h = NewHandleClear(static_cast<Size>(size));
  if (h == nullptr) {
    return memFullErr;
  }
  UInt8* p = reinterpret_cast<UInt8*>(*h);
  put(p + 4, size, 2);
  std::memcpy(p + 6, kMagic, 4);
  put(p + 10, kVersion, 2);
  put(p + 12, static_cast<UInt64>(st.st_dev), 8);
  put(p + 20, static_cast<UInt64>(st.st_ino), 8);
  put(p + 28, path.size(), 2);
  std::memcpy(p + kHeaderSize, path.data(), path.size());
  *inAlias = reinterpret_cast<AliasHandle>(h);
  return noErr;
}

OSErr FSResolveAlias(const FSRef*, AliasHandle alias, FSRef* target, Boolean* wasChanged) {
  if (alias == nullptr || *alias == nullptr || target == nullptr) {
    return paramErr;
  }
  // The fixed header must be present before any of its fields, including the path length at byte
  // 28, is read.
  const Size size = GetHandleSize(reinterpret_cast<Handle>(alias));
  if (size < static_cast<Size>(kHeaderSize)) {
    return paramErr;
  }
  const UInt8* p = reinterpret_cast<const UInt8*>(*alias);
  const size_t path_len = get(p + 28, 2);
  if (std::memcmp(p + 6, kMagic, 4) != 0 || get(p + 10, 2) != kVersion || path_len == 0 ||
      get(p + 4, 2) != kHeaderSize + path_len || static_cast<size_t>(size) < kHeaderSize + path_len) {
    return paramErr;
  }
  std::string path(reinterpret_cast<const char*>(p + kHeaderSize), path_len);
  if (path[0] != '/' || path.find('\0') != std::string::npos) {
    return paramErr;
  }
  OSErr err = platform_carbon::fsref_from_path(path, target);
  if (err != noErr) {
    return err;
  }
  // An object that vanishes between the two lookups also counts as changed.
  if (wasChanged != nullptr) {
    struct stat st;
    *wasChanged = (::lstat(path.c_str(), &st) != 0 || static_cast<UInt64>(st.st_dev) != get(p + 12, 8) ||
                   static_cast<UInt64>(st.st_ino) != get(p + 20, 8))
                      ? TRUE
                      : FALSE;
  }
  return noErr;
}

Size GetAliasSize(AliasHandle alias) { return GetHandleSize(reinterpret_cast<Handle>(alias)); }

}  // extern "C"
