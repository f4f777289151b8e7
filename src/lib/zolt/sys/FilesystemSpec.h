// The path conventions of the platform: the delimiter and a path simplifier. One instance,
// created on first use and destroyed at process exit.
#pragma once

#include <string>

namespace zolt::sys {

class FilesystemSpec {
public:
  virtual ~FilesystemSpec() = default;

  static FilesystemSpec& use_instance();

  bool is_dir_delimiter(wchar_t c) const;
  wchar_t get_default_dir_delimiter() const;

  // Drops "." components and each ".." with the component before it, then writes every
  // remaining component after a "/": an absolute path comes out with a doubled leading "/",
  // which the platform reads like a single one. A ".." with nothing to remove before it (at the
  // start, or after another such "..") stays. Returns 0.
  int simplify_path(std::string& path) const;

private:
  FilesystemSpec() = default;
};

}  // namespace zolt::sys
