// The description of one file-system entry: name, creation and modification times, length in
// bytes and the flags directory, read-only, hidden and system.
#pragma once

#include "zolt/sys/UtcTime.h"

#include <cstdint>
#include <string>

namespace zolt::util {

class FileDescriptor {
public:
  // Bits of the flags word.
  enum Flag : int64_t {
    Flag_DIRECTORY = 1,
    Flag_READ_ONLY = 2,
    Flag_HIDDEN = 4,
    Flag_SYSTEM = 8
  };

  FileDescriptor(const std::string& name, const sys::UtcTime& creation_date, const sys::UtcTime& modification_date,
                 int64_t length, int64_t flags);
  FileDescriptor(const FileDescriptor& other) = default;
  FileDescriptor& operator=(const FileDescriptor& other) = default;
  virtual ~FileDescriptor() = default;

  std::string get_name() const { return _name; }
  sys::UtcTime get_creation_date() const { return _creation_date; }
  sys::UtcTime get_modification_date() const { return _modification_date; }
  int64_t get_length() const { return _length; }

  bool is_directory() const { return _directory_flag; }
  bool is_read_only() const { return _read_only_flag; }
  bool is_hidden() const { return _hidden_flag; }
  bool is_system() const { return _system_flag; }

  static int64_t make_flags(bool directory_flag, bool read_only_flag, bool hidden_flag, bool system_flag);

private:
  std::string _name;
  sys::UtcTime _creation_date;
  sys::UtcTime _modification_date;
  int64_t _length;
  bool _directory_flag;
  bool _read_only_flag;
  bool _hidden_flag;
  bool _system_flag;
};

}  // namespace zolt::util
