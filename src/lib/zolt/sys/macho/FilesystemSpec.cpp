#include "zolt/sys/FilesystemSpec.h"

#include <vector>

namespace zolt::sys {

FilesystemSpec& FilesystemSpec::use_instance() {
  static FilesystemSpec instance;
  return instance;
}

bool FilesystemSpec::is_dir_delimiter(wchar_t c) const { return c == L'/'; }

wchar_t FilesystemSpec::get_default_dir_delimiter() const { return L'/'; }

int FilesystemSpec::simplify_path(std::string& path) const {
  // Every component, empty ones included; the text after the last delimiter is always one.
  std::vector<std::string> comp_arr;
  std::string::size_type start = 0;
  for (std::string::size_type pos = 0; pos <= path.size(); ++pos) {
    if (pos == path.size() || is_dir_delimiter(wchar_t(static_cast<unsigned char>(path[pos])))) {
      comp_arr.push_back(path.substr(start, pos - start));
      start = pos + 1;
    }
  }

  for (auto it = comp_arr.begin(); it != comp_arr.end();) {
    it = (*it == ".") ? comp_arr.erase(it) : it + 1;
  }

  // A ".." takes the component before it with it, unless there is none or that one is a ".."
  // kept for the same reason: going above the start of a relative path cannot be undone here.
  for (std::size_t i = 0; i < comp_arr.size();) {
    if (comp_arr[i] == ".." && i > 0 && comp_arr[i - 1] != "..") {
      comp_arr.erase(comp_arr.begin() + long(i) - 1, comp_arr.begin() + long(i) + 1);
      i -= 1;
    } else {
      ++i;
    }
  }

  std::string result;
  for (const std::string& comp : comp_arr) {
    result += '/';
    result += comp;
  }
  path = result;
  return 0;
}

}  // namespace zolt::sys
