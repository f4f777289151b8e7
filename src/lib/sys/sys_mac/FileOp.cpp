#include "sys/sys_mac/FileOp.h"

#include "zolt/util/FileOp.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

bool FileOp::is_delimiter(int c) { return c == FILE_DELIMITER || c == FILE_DELIMITER_ALT; }

bool FileOp::is_delimiter_port(const char* ptr) { return ptr[0] == FILE_PORT_ESC && ptr[1] == FILE_PORT_DELIM; }

std::string FileOp::conv_path_sys_to_port(const std::string& path) {
  std::string result;
  result.reserve(path.size() + 8);
  for (char c : path) {
    if (is_delimiter(c)) {
      result += FILE_PORT_ESC;
      result += FILE_PORT_DELIM;
    } else if (c == FILE_PORT_ESC) {
      result += FILE_PORT_ESC;
      result += FILE_PORT_ESC;
    } else {
      result += c;
    }
  }
  return result;
}

// An escape before any other byte keeps that byte; a lone escape at the end is dropped.
std::string FileOp::conv_path_port_to_sys(const std::string& path) {
  std::string result;
  result.reserve(path.size());
  bool esc = false;
  for (char c : path) {
    if (!esc) {
      if (c == FILE_PORT_ESC) {
        esc = true;
      } else {
        result += c;
      }
    } else {
      result += (c == FILE_PORT_DELIM) ? FILE_DELIMITER_ALT : c;
      esc = false;
    }
  }
  return result;
}

namespace {
int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }
}  // namespace

bool FileOp::compare_pathname(const std::string& p1, const std::string& p2) {
  if (p1.size() != p2.size()) {
    return false;
  }
  for (std::size_t i = 0; i < p1.size(); ++i) {
    if (lower(p1[i]) != lower(p2[i]) && !(is_delimiter(p1[i]) && is_delimiter(p2[i]))) {
      return false;
    }
  }
  return true;
}

bool FileOp::compare_pathname_port(const std::string& p1, const std::string& p2) {
  if (p1.size() != p2.size()) {
    return false;
  }
  for (std::size_t i = 0; i < p1.size(); ++i) {
    if (lower(p1[i]) != lower(p2[i])) {
      return false;
    }
  }
  return true;
}

std::string FileOp::extract_filename(const std::string& path) {
  const std::string p(path.c_str());  // up to the first zero byte
  const std::size_t pos = zolt::util::FileOp::find_last_delim(p);
  return pos == std::string::npos ? p : p.substr(pos + 1);
}

std::string FileOp::extract_pathname(const std::string& path) {
  const std::size_t pos = zolt::util::FileOp::find_last_delim(path);
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string FileOp::extract_filename_port(const std::string& path) {
  return conv_path_sys_to_port(extract_filename(conv_path_port_to_sys(path)));
}

std::string FileOp::extract_pathname_port(const std::string& path) {
  return conv_path_sys_to_port(extract_pathname(conv_path_port_to_sys(path)));
}

bool FileOp::is_existing(const std::string& path) {
  std::FILE* f = open_regular(path);
  if (f == nullptr) {
    return false;
  }
  std::fclose(f);
  return true;
}

std::FILE* FileOp::open_regular(const std::string& path) {
  // Opened without waiting, then kept only when it is a regular file; reads block again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  struct stat st = {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    ::close(fd);
  }
  return f;
}

}  // namespace sys
