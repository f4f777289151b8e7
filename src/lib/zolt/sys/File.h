// A file of bytes opened from a path with explicit read, write, create and erase flags. Every
// failure is logged and reported as a negative code; 0 is success. A file opened for writing is
// readable too. One thread at a time.
#pragma once

#include "zolt/archi/def.h"

namespace zolt::sys {

class FileImpl;

class File {
public:
  enum Err {
    Err_LENGTH = -2991,
    Err_WRITE = -2994,
    Err_END_OF_FILE = -2995,
    Err_READ = -2996,
    Err_CLOSE = -2997,
    Err_OPEN = -2998,
    Err_NOT_OPEN = -2999
  };

  enum Flag : long {
    Flag_READ = 1,
    Flag_WRITE = 2,
    Flag_CREATE = 4,  // only with write
    Flag_ERASE = 8    // truncates an existing file; only with write
  };

  File();
  virtual ~File();

  static long make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag);

  int open(const char* path_0, long flags);
  // Reads exactly count bytes; on a short read the bytes that arrived stay in the buffer.
  int read(archi::UByte* buffer_ptr, long count);
  int write(const archi::UByte* data_ptr, long count);
  int get_length(archi::Int64& length) const;
  int close();

  File(const File&) = delete;
  File& operator=(const File&) = delete;

private:
  FileImpl* _impl_ptr;
};

}  // namespace zolt::sys
