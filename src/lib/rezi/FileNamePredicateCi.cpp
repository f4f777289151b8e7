/*
 * Compares two folder entries by index: their kind decides first, and names are decoded and
 * compared code point by code point only within one kind.
 */
#include "rezi/FileNamePredicateCi.h"

#include <string>

#include "zolt/txt/unicode/CharData.h"
#include "zolt/txt/utf8/Codec8.h"

namespace rezi {

namespace {

// The next code point of a name; a byte that does not start a valid sequence counts as itself.
long next_code_point(const char*& p) {
  long c = 0;
  int len = 0;
  if (zolt::txt::utf8::Codec8::decode_char(c, p, len) != 0 || len <= 0) {
    c = static_cast<unsigned char>(*p);
    // One byte is still consumed, so the comparison loop advances on malformed names too.
    len = 1;
  }
  p += len;
  return c;
}

}  // namespace

int FileNamePredicateCi::compare_names_ci(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    const long ca = zolt::txt::unicode::CharData::to_upper(next_code_point(a));
    const long cb = zolt::txt::unicode::CharData::to_upper(next_code_point(b));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (*a == '\0' && *b == '\0') return 0;
  // The name that ran out is a prefix of the other and sorts first: "ab" before "abc".
  return *a == '\0' ? -1 : 1;
}

bool FileNamePredicateCi::operator()(long a, long b) const {
  const zolt::util::FileDescriptor& da = _entries[std::size_t(a)];
  const zolt::util::FileDescriptor& db = _entries[std::size_t(b)];
  if (da.is_directory() != db.is_directory()) return db.is_directory();
  const std::string na = da.get_name();
  const std::string nb = db.get_name();
  return compare_names_ci(na.c_str(), nb.c_str()) < 0;
}

}  // namespace rezi
