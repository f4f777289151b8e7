#include "zolt/util/FileDescriptor.h"

namespace zolt::util {

FileDescriptor::FileDescriptor(const std::string& name, const sys::UtcTime& creation_date,
                               const sys::UtcTime& modification_date, int64_t length, int64_t flags)
    : _name(name),
      _creation_date(creation_date),
      _modification_date(modification_date),
      _length(length),
      _directory_flag((flags & Flag_DIRECTORY) != 0),
      _read_only_flag((flags & Flag_READ_ONLY) != 0),
      _hidden_flag((flags & Flag_HIDDEN) != 0),
      _system_flag((flags & Flag_SYSTEM) != 0) {}

int64_t FileDescriptor::make_flags(bool directory_flag, bool read_only_flag, bool hidden_flag, bool system_flag) {
  int64_t flags = 0;
  if (directory_flag) {
    flags |= Flag_DIRECTORY;
  }
  if (read_only_flag) {
    flags |= Flag_READ_ONLY;
  }
  if (hidden_flag) {
    flags |= Flag_HIDDEN;
  }
  if (system_flag) {
    flags |= Flag_SYSTEM;
  }
  return flags;
}

}  // namespace zolt::util
