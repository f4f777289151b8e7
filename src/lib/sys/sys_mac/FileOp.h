#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace sys {

// An open file, closed when its holder goes (a read that throws included).
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Text operations on paths in the system form and in the portable form, in which every
// delimiter is written "^/" and every '^' is written "^^".
class FileOp {
public:
  static const char FILE_DELIMITER = '/';
  static const char FILE_DELIMITER_ALT = '/';
  static const char FILE_PORT_ESC = '^';
  static const char FILE_PORT_DELIM = '/';

  static bool is_delimiter(int c);
  static bool is_delimiter_port(const char* ptr);

  static std::string conv_path_sys_to_port(const std::string& path);
  static std::string conv_path_port_to_sys(const std::string& path);

  static bool compare_pathname(const std::string& p1, const std::string& p2);
  static bool compare_pathname_port(const std::string& p1, const std::string& p2);

  static std::string extract_filename(const std::string& path);
  static std::string extract_pathname(const std::string& path);
  static std::string extract_filename_port(const std::string& path);
  static std::string extract_pathname_port(const std::string& path);

  // Only a regular file exists or opens: a folder, a device or a pipe is no file to read, and
  // opening a FIFO would wait for its writer. open_regular gives the file for reading ("rb"),
  // or null.
  static bool is_existing(const std::string& path);
  static std::FILE* open_regular(const std::string& path);
};

}  // namespace sys
