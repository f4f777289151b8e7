#include "zolt/svnrev/SvnRev.h"

#include <cstdio>

namespace zolt::svnrev {

namespace {

const char* const REVISION_KEYWORD = "$Revision: 72629 $";

}  // namespace

SvnRev::SvnRev() { parse_keyword(REVISION_KEYWORD, _rev_nbr, _rev_nbr_str); }

bool SvnRev::parse_keyword(const char* keyword_0, std::int64_t& nbr, std::string& nbr_str) {
  if (keyword_0 == nullptr) {
    return false;
  }
  // Both words go into one scratch buffer; the widths keep them inside it.
  char word[16];
  long val = 0;
  if (std::sscanf(keyword_0, "%15s %ld %15s", word, &val, word) != 3) {
    return false;
  }
  char txt[32];
  std::snprintf(txt, sizeof(txt), "%ld", val);
  nbr = val;
  nbr_str = txt;
  return true;
}

}  // namespace zolt::svnrev
