// What the file-operation tests read back of an item, never following a final symbolic link.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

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

// A writable folder on another file system than the given path's ("/dev/shm"), or empty.
inline std::string other_file_system(const std::string& than) {
  const std::string other = "/dev/shm";
  struct stat a;
  struct stat b;
  if (::stat(other.c_str(), &a) != 0 || ::stat(than.c_str(), &b) != 0 || a.st_dev == b.st_dev
      || ::access(other.c_str(), W_OK) != 0) {
    return std::string();
  }
  return other;
}

}  // namespace zolt::pinst::test
