// What the file-operation tests read back of an item, never following a final symbolic link.
#pragma once

#include <sys/stat.h>

#include <string>

namespace zolt::pinst::test {

// The permission bits, or -1 when there is no such item.
inline mode_t mode_of(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

inline bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace zolt::pinst::test
