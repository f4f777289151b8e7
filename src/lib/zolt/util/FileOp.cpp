#include "zolt/util/FileOp.h"

#include "zolt/sys/FilesystemSpec.h"

namespace zolt::util::FileOp {

namespace {

bool is_delim(char c) {
  return sys::FilesystemSpec::use_instance().is_dir_delimiter(wchar_t(static_cast<unsigned char>(c)));
}

}  // namespace

std::string::size_type find_last_delim(const std::string& path) {
  for (std::string::size_type pos = path.size(); pos > 0; --pos) {
    if (is_delim(path[pos - 1])) {
      return pos - 1;
    }
  }
  return std::string::npos;
}

void split_path_fname(std::string& path, std::string& fname, const std::string& full) {
  path.clear();
  fname = full;
  const std::string::size_type pos = find_last_delim(full);
  if (pos == std::string::npos) {
    return;
  }
  fname = full.substr(pos + 1);
  path = full.substr(0, pos + 1);
}

std::string remove_terminal_delim(const std::string& path) {
  std::string::size_type len = path.size();
  while (len > 1 && is_delim(path[len - 1])) {
    --len;
  }
  return path.substr(0, len);
}

}  // namespace zolt::util::FileOp
