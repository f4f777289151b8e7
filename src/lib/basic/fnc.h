#pragma once
// Small text helpers shared by the whole framework. None of them keeps state.
// A buffer size is the total number of bytes the destination holds, terminating NUL included.

#include <cmath>
#include <string>
#include <vector>

namespace basic {

// Copies at most size-1 bytes and always terminates; does nothing when size <= 0.
void strncpy_0(char* dest_ptr, const char* src_ptr, long size);
// Appends behind the destination's text within size bytes; always terminates when it acts.
void strncat_0(char* dest_ptr, const char* src_ptr, long size);
// Moves the cursor behind the C string it points at and reduces the remaining length;
// true when nothing remains (len <= 0).
bool str_jump_to_end(char*& cur_ptr, long& len);
bool str_jump_to_end(const char*& cur_ptr, long& len);
// True when c is one of the bytes of the NUL-terminated list (the NUL never matches).
bool is_delimiter(char c, const char* list_ptr);

void to_lcase_inplace(char* txt_ptr);
void to_lcase_inplace(std::string& txt);
void to_ucase_inplace(char* txt_ptr);
void to_ucase_inplace(std::string& txt);
std::string to_lcase(const std::string& txt);
std::string to_ucase(const std::string& txt);
// Same length and equal bytes after toupper.
bool strcmp_ci(const char* txt_1_ptr, const char* txt_2_ptr);
// Index of the first occurrence of the pattern in the text, without regard to case; -1 if none.
long search_str_ci(const char* pattern_ptr, const char* txt_ptr);

// The nearest integer, halves upwards (2.5 gives 3, -2.5 gives -2). Values beyond the int range
// and NaN give the nearest end of the range (NaN gives 0).
inline int round_int(double val) {
  const double r = std::floor(val + 0.5);
  if (!(r == r)) return 0;
  if (r <= -2147483648.0) return -2147483647 - 1;
  if (r >= 2147483647.0) return 2147483647;
  return int(r);
}

// Prints a number into a field of len characters: large magnitudes as rounded integers,
// others with six decimals, cut to len characters. dest_ptr must hold len + 1 bytes.
// The text never exceeds its work buffer: a len above 17 is treated as 17; len < 0 writes
// nothing.
void print_float(char* dest_ptr, double val, long len);
// Reads a build date 'Mmm dd yyyy'. month is 0..11 (-1 when unknown), day counts from 0.
void decode_compile_date(int& year, int& month, int& day, const char* date_ptr);

std::string gen_string(char c, long count);
// count bytes made of the pattern repeated; the pattern must not be empty.
std::string gen_string(const char* pattern_ptr, long count);
std::string gen_string(const std::string& pattern, long count);
// Removes the bytes of the set from the end, then from the start.
void trim_string(std::string& txt, const char* set_ptr);
// Shortens txt to at most max_len bytes by replacing a middle part by "...", cutting at
// separators where possible.
std::string compact_string_for_display(const std::string& txt, long max_len, const char* sep_ptr);
// Cuts the line into words at the separators, with double quotes grouping; appends the words
// and returns their number.
long parse_line(std::vector<std::string>& word_arr, const char* line_ptr, const char* sep_ptr);
// True when the name matches one of the comma-separated wildcard patterns ('*', '?').
bool test_filename(const char* name_ptr, const char* pattern_list_ptr);

}  // namespace basic
