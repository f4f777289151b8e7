#pragma once
// Whole files and their lines as text, for tests that write a file or read back what the code
// under test wrote (log, settings and key files), and the names in a folder.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zolt::test {

// The bytes of a file; empty when it cannot be read.
inline std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces a file's contents with the bytes given.
inline void write_all(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << data;
}

// The lines of a file without their line ends; none when it cannot be read.
inline std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) {
    lines.push_back(l);
  }
  return lines;
}

// The tab-separated fields of a line (an empty line gives one empty field).
inline std::vector<std::string> split_tabs(const std::string& l) {
  std::vector<std::string> f;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type tab = l.find('\t', start);
    f.push_back(l.substr(start, tab - start));
    if (tab == std::string::npos) {
      return f;
    }
    start = tab + 1;
  }
}

// The names of the entries of a folder; none when it is no folder.
inline std::set<std::string> entry_names(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

}  // namespace zolt::test
