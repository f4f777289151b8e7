#pragma once

#include "platform/carbon/FileForks.h"

#include <cstdint>
#include <string>

namespace sys {

// A file bound to a platform file reference, opened once and read or written sequentially
// from a position of its own. Never throws: every failure is an Error.
class MacFile {
public:
  enum OpenMode : int32_t { OpenMode_NONE = 0, OpenMode_READ = 1, OpenMode_WRITE = 2, OpenMode_READ_WRITE = 3 };

  enum Error : int32_t {
    Err_OK = 0,
    Err_OPEN = 1,
    Err_CLOSE = 2,
    Err_INCOMPLETE = 3,
    Err_WRONG_MODE = 4,
    Err_NOT_OPEN = 5,
    Err_WRITE_AND_RESTORE = 6,
    Err_READ = 7,
    Err_WRITE_RESTORED = 8
  };

  explicit MacFile(const FSRef& file_ref);
  // Binds to the file of that name in the folder, creating it when it does not exist.
  MacFile(const FSRef& parent_ref, const std::string& name);
  virtual ~MacFile();
  MacFile(const MacFile&) = delete;
  MacFile& operator=(const MacFile&) = delete;

  Error open(OpenMode mode);
  Error read(void* data_ptr, int64_t len);
  Error write(const void* data_ptr, int64_t len);
  Error close();
  const FSRef& get_file_ref() const { return _file; }

private:
  FSRef _file;
  OpenMode _open_mode = OpenMode_NONE;
  FSIORefNum _fork = 0;
  int64_t _pos = 0;
};

}  // namespace sys
