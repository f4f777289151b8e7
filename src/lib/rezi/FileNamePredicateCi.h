#pragma once

#include <vector>

#include "zolt/util/FileDescriptor.h"

namespace rezi {

// Orders folder entries by index: files before folders, then by name without regard to case
// (UTF-8 decoded, each code point upper-cased with the Unicode table).
class FileNamePredicateCi {
public:
  explicit FileNamePredicateCi(const std::vector<zolt::util::FileDescriptor>& entries) : _entries(entries) {}
  bool operator()(long a, long b) const;

  // Case-insensitive comparison of two UTF-8 names: negative, 0 or positive.
  static int compare_names_ci(const char* a, const char* b);

private:
  const std::vector<zolt::util::FileDescriptor>& _entries;
};

}  // namespace rezi
