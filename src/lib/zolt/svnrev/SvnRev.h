#pragma once

#include "zolt/util/SingletonBase.h"

#include <cstdint>
#include <string>

namespace zolt::svnrev {

// The build's revision number, taken from the version-control keyword text compiled into
// the program.
class SvnRev : public util::SingletonBase<SvnRev> {
public:
  SvnRev();
  ~SvnRev() override = default;

  // -1 when the keyword text held no number.
  std::int64_t get_rev_nbr() const { return _rev_nbr; }
  // "error" when the keyword text held no number.
  const std::string& get_rev_nbr_str() const { return _rev_nbr_str; }

  // Reads "<word> <number> <word>": true with the number and its text, else false and the
  // outputs untouched.
  static bool parse_keyword(const char* keyword_0, std::int64_t& nbr, std::string& nbr_str);

private:
  std::int64_t _rev_nbr = -1;
  std::string _rev_nbr_str = "error";
};

}  // namespace zolt::svnrev
