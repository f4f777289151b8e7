// Placeholders in install targets: a script's text patterns and the platform folder token.
#pragma once

#include <string>

namespace zolt::pinst {

class PathExpander {
public:
  // Where a path's temporary files belong, from its folder token.
  enum Domain { Domain_NONE = 0, Domain_USER = 1, Domain_LOCAL = 2 };

  static Domain get_domain(const std::string& path);

  // The first occurrence of pattern replaced; false (out = in) when there is none.
  static bool expand(std::string& out, const std::string& in, const std::string& pattern, const std::string& replacement);

  // The folder token replaced by the folder's path (made when missing); expanded tells whether
  // there was one. 0, the token's error, or -1 when the platform has no such folder.
  static int expand_platform(std::string& out, const std::string& in, bool& expanded);

  PathExpander() = delete;
};

}  // namespace zolt::pinst
