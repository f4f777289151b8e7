/*
 * Handles text byte by byte, in caller-supplied buffers or in std::string, and folds case through
 * up and low. The std::string versions of the case functions convert a copy with the in-place
 * ones, and the pattern forms of gen_string meet in the std::string one. File name tests split the
 * pattern list in test_filename and leave each alternative to match_pattern. Buffer functions rely
 * on NUL-terminated sources and on sizes that count the NUL.
 */
#include "basic/fnc.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace basic {

namespace {

// The cast matters where char is signed: toupper and tolower are undefined for negative values
// other than EOF.
inline char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
inline char low(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

template <class C>
bool jump_to_end(C*& cur_ptr, long& len) {
  const long l = static_cast<long>(std::strlen(cur_ptr));
  cur_ptr += l;
  len -= l;
  return len <= 0;
}

}  // namespace

void strncpy_0(char* dest_ptr, const char* src_ptr, long size) {
  if (size <= 0) {
    return;
  }
  for (long i = 0; i < size; ++i) {
    dest_ptr[i] = src_ptr[i];
    if (src_ptr[i] == '\0') {
      break;
    }
  }
  // Needed when the text fills the buffer: size 4 with "abcdef" copies "abcd", then the NUL
  // replaces the 'd'. The last byte is written for short texts too, so size must not exceed the
  // real buffer.
  dest_ptr[size - 1] = '\0';
}

void strncat_0(char* dest_ptr, const char* src_ptr, long size) {
  if (size < 1) {
    return;
  }
  // strnlen stops at size, so a destination without a NUL in its size bytes is never read past its
  // end; it is then left unchanged.
  const long len = static_cast<long>(strnlen(dest_ptr, static_cast<size_t>(size)));
  if (len >= size) {
    return;
  }
  for (long i = 0; len + i < size; ++i) {
    dest_ptr[len + i] = src_ptr[i];
    if (src_ptr[i] == '\0') {
      break;
    }
  }
  dest_ptr[size - 1] = '\0';
}

bool str_jump_to_end(char*& cur_ptr, long& len) { return jump_to_end(cur_ptr, len); }

bool str_jump_to_end(const char*& cur_ptr, long& len) { return jump_to_end(cur_ptr, len); }

bool is_delimiter(char c, const char* list_ptr) {
  for (; *list_ptr != '\0'; ++list_ptr) {
    if (*list_ptr == c) {
      return true;
    }
  }
  return false;
}

void to_lcase_inplace(char* txt_ptr) {
  for (; *txt_ptr != '\0'; ++txt_ptr) {
    *txt_ptr = low(*txt_ptr);
  }
}

void to_lcase_inplace(std::string& txt) {
  for (char& c : txt) {
    c = low(c);
  }
}

void to_ucase_inplace(char* txt_ptr) {
  for (; *txt_ptr != '\0'; ++txt_ptr) {
    *txt_ptr = up(*txt_ptr);
  }
}

void to_ucase_inplace(std::string& txt) {
  for (char& c : txt) {
    c = up(c);
  }
}

std::string to_lcase(const std::string& txt) {
  std::string res(txt);
  to_lcase_inplace(res);
  return res;
}

std::string to_ucase(const std::string& txt) {
  std::string res(txt);
  to_ucase_inplace(res);
  return res;
}

bool strcmp_ci(const char* txt_1_ptr, const char* txt_2_ptr) {
  for (;; ++txt_1_ptr, ++txt_2_ptr) {
    if (up(*txt_1_ptr) != up(*txt_2_ptr)) {
      return false;
    }
    // Both characters are equal here, so testing one for NUL covers the end of both texts.
    if (*txt_1_ptr == '\0') {
      return true;
    }
  }
}

long search_str_ci(const char* pattern_ptr, const char* txt_ptr) {
  const long pat_len = static_cast<long>(std::strlen(pattern_ptr));
  const long txt_len = static_cast<long>(std::strlen(txt_ptr));
  // An empty pattern matches at 0, even in an empty text; a pattern longer than the text never
  // enters the loop.
  for (long pos = 0; pos + pat_len <= txt_len; ++pos) {
    long i = 0;
    while (i < pat_len && up(txt_ptr[pos + i]) == up(pattern_ptr[i])) {
      ++i;
    }
    if (i == pat_len) {
      return pos;
    }
  }
  return -1;
}

void print_float(char* dest_ptr, double val, long len) {
  if (len < 0) {
    return;
  }
  constexpr long max_len = 17;
  if (len > max_len) {
    len = max_len;
  }
  const double t = std::pow(10.0, static_cast<double>(len));
  char work[24];
  // Chooses by what the field can show. With len 6, values from 9999.5 up or -999.5 down are
  // printed as integers, while 9999.4 becomes "9999.400000" and is cut to "9999.4". NaN fails both
  // comparisons and takes the decimal branch.
  if (val >= 0.01 * t - 0.5 || val <= -0.001 * t + 0.5) {
    // floor of an integer-valued double printed without decimals is exactly "%d" within the
    // int range, and stays defined beyond it.
    std::snprintf(work, sizeof(work), "%.0f", std::floor(val + 0.5));
  } else {
    std::snprintf(work, sizeof(work), "%lf", val);
  }
  // The cap of 17 keeps this index inside work. If the text is shorter than len, the byte lies
  // behind its NUL and changes nothing; the copy stops at the first NUL.
  work[len] = '\0';
  std::memcpy(dest_ptr, work, std::strlen(work) + 1);
}

void decode_compile_date(int& year, int& month, int& day, const char* date_ptr) {
  static const char* const month_name_arr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  month = -1;
  for (int m = 0; m < 12 && month < 0; ++m) {
    const char* n = month_name_arr[m];
    int i = 0;
    while (i < 3 && date_ptr[i] != '\0' && up(date_ptr[i]) == up(n[i])) {
      ++i;
    }
    if (i == 3) {
      month = m;
    }
  }
  // A text shorter than four characters is read from its own end, so the cursor never passes the
  // NUL; day then becomes -1 and year 0.
  const size_t txt_len = std::strlen(date_ptr);
  const char* cur_ptr = date_ptr + (txt_len < 4 ? txt_len : 4);
  char* end_ptr = nullptr;
  // strtol skips leading blanks, so a day padded with a space works: "Jan  5 2020" gives month 0,
  // day 4, and end_ptr leads on to year 2020.
  day = static_cast<int>(std::strtol(cur_ptr, &end_ptr, 10)) - 1;
  year = static_cast<int>(std::strtol(end_ptr, nullptr, 10));
}

std::string gen_string(char c, long count) {
  assert(count >= 0);
  return std::string(static_cast<size_t>(count), c);
}

std::string gen_string(const char* pattern_ptr, long count) {
  return gen_string(std::string(pattern_ptr), count);
}

std::string gen_string(const std::string& pattern, long count) {
  assert(count >= 0);
  std::string res;
  // An empty pattern must leave here, as its length is the divisor below. Otherwise count 7 with
  // "abc" gives two whole copies plus "a".
  if (pattern.empty()) {
    return res;
  }
  res.reserve(static_cast<size_t>(count));
  const long pat_len = static_cast<long>(pattern.size());
  for (long n = count / pat_len; n > 0; --n) {
    res += pattern;
  }
  res.append(pattern, 0, static_cast<size_t>(count % pat_len));
  return res;
}

void trim_string(std::string& txt, const char* set_ptr) {
  while (!txt.empty() && is_delimiter(txt.back(), set_ptr)) {
    txt.pop_back();
  }
  // Leading bytes are counted first and erased in one step, so the rest of the text moves only
  // once.
  size_t start = 0;
  while (start < txt.size() && is_delimiter(txt[start], set_ptr)) {
    ++start;
  }
  txt.erase(0, start);
}

std::string compact_string_for_display(const std::string& txt, long max_len, const char* sep_ptr) {
  const long len = static_cast<long>(txt.size());
  if (len <= max_len) {
    return txt;
  }
  if (max_len < 6) {
    return txt.substr(0, static_cast<size_t>(max_len < 0 ? 0 : max_len));
  }
  std::vector<long> sep_pos_arr;
  for (long i = 0; i < len; ++i) {
    if (is_delimiter(txt[i], sep_ptr)) {
      sep_pos_arr.push_back(i);
    }
  }
  const long n = static_cast<long>(sep_pos_arr.size());
  if (n >= 2) {
    // Starts at the middle pair of separators and moves the left and right cut outwards in turn
    // until the result fits; both separators are kept. "aaaa/bbbb/cccc/dddd" with max_len 14 first
    // needs 18 bytes, then 13 after one step left, giving "aaaa/.../dddd".
    long left = (n - 1) / 2;
    long right = left + 1;
    bool widen_left = true;
    while (left >= 0 && right < n) {
      const long l_pos = sep_pos_arr[left];
      const long r_pos = sep_pos_arr[right];
      if ((l_pos + 1) + 3 + (len - r_pos) <= max_len) {
        return txt.substr(0, l_pos + 1) + "..." + txt.substr(r_pos);
      }
      if (widen_left) {
        --left;
      } else {
        ++right;
      }
      widen_left = !widen_left;
    }
  }
  // No pair of separators fitted, so the cut falls anywhere: max_len 10 keeps 3 bytes in front and
  // 4 behind the dots.
  const long head = (max_len - 3) / 2;
  const long tail = max_len - 3 - head;
  return txt.substr(0, head) + "..." + txt.substr(len - tail);
}

long parse_line(std::vector<std::string>& word_arr, const char* line_ptr, const char* sep_ptr) {
  long nbr_words = 0;
  bool in_word = false;
  bool in_quotes = false;
  std::string word;
  const auto flush = [&]() {
    word_arr.push_back(word);
    word.clear();
    ++nbr_words;
    in_word = false;
  };
  for (; *line_ptr != '\0'; ++line_ptr) {
    const char c = *line_ptr;
    if (in_quotes) {
      // A closing quote always ends a word, so "" yields an empty word, which separators alone
      // never do. Quotes also split without separators: a"b c"d gives a, b c and d.
      if (c == '"') {
        flush();
        in_quotes = false;
      } else {
        in_word = true;
        word += c;
      }
    } else if (c == '"') {
      if (in_word) {
        flush();
      }
      in_quotes = true;
    } else if (is_delimiter(c, sep_ptr)) {
      if (in_word) {
        flush();
      }
    } else {
      in_word = true;
      word += c;
    }
  }
  // A word still open is kept, also when its quotes were never closed.
  if (in_word) {
    flush();
  }
  return nbr_words;
}

namespace {

// Matches one alternative [pat_ptr, pend_ptr) against the whole name, without backtracking.
bool match_pattern(const char* p, const char* pend, const char* n) {
  for (;;) {
    if (p == pend) {
      return *n == '\0';
    }
    if (*n == '\0') {
      // Only a '.' followed by '*'s may remain, so 'readme' matches '*.*' and 'readme.*'.
      if (*p != '.') {
        return false;
      }
      ++p;
      while (p < pend && *p == '*') {
        ++p;
      }
      return p == pend;
    }
    const char c = *p;
    if (c == '?') {
      ++p;
      ++n;
    } else if (c == '*') {
      while (p < pend && *p == '*') {
        ++p;
      }
      long k = 0;
      while (p < pend && *p == '?') {
        ++k;
        ++p;
      }
      if (p == pend) {
        return true;
      }
      // Jumps to the first upper-case occurrence, or to the first lower-case one if there is none.
      // p stays on the literal, which the next round compares and passes.
      const char* found_ptr = std::strchr(n, up(*p));
      if (found_ptr == nullptr) {
        found_ptr = std::strchr(n, low(*p));
      }
      if (found_ptr == nullptr) {
        // The pattern ends in "*.*": a name without the literal still matches.
        const char* last_ptr = p - 1;
        return pend - last_ptr == 3 && last_ptr[1] == '.' && last_ptr[2] == '*';
      }
      if (found_ptr - n < k) {
        return false;
      }
      n = found_ptr;
    } else {
      if (up(c) != up(*n)) {
        return false;
      }
      ++p;
      ++n;
    }
  }
}

}  // namespace

// Alternatives are tried in order and the first match ends the search. Blanks around a comma are
// not stripped, they belong to the pattern; an empty alternative matches only an empty name.
bool test_filename(const char* name_ptr, const char* pattern_list_ptr) {
  const char* alt_ptr = pattern_list_ptr;
  for (;;) {
    const char* end_ptr = std::strchr(alt_ptr, ',');
    if (end_ptr == nullptr) {
      end_ptr = alt_ptr + std::strlen(alt_ptr);
    }
    if (match_pattern(alt_ptr, end_ptr, name_ptr)) {
      return true;
    }
    if (*end_ptr == '\0') {
      return false;
    }
    alt_ptr = end_ptr + 1;
  }
}

}  // namespace basic
