#pragma once
// The made-up codes an editor shows as its mystical text: an adjective, a slash, a name (a rare
// one about once in a hundred), a hyphen, a capital and two digits, with about a third of the
// letters and digits swapped (letters to look-alike digits or the other case, digits back to
// letters). A Park-Miller generator from the fixed state 1, so a process's first code is always
// the same. One thread only.

#include <cstdint>
#include <string>

namespace fb_lib {

class SillyCodeGenerator {
public:
  SillyCodeGenerator();
  virtual ~SillyCodeGenerator() = default;

  bool generate_code(std::string& code);
  // With probability p (always from 1 up): true when the character was picked for a change.
  bool transform_char(char& c, float p);
  void transform_string(std::string& s);
  // The table swaps alone, without a draw; true when they changed the character.
  static bool transform_char_in_num(char& c);
  static bool transform_num_in_char(char& c);

  double get_silly_double(double a, double b);
  long get_silly_long(long a, long b);
  char get_silly_char(char a, char b);
  bool get_silly_answer(float p);

  static const char* const _adj_dic_0[18];
  static const char* const _name_dic_0[22];
  static const char* const _rare_name_dic_0[12];
  static const char _tranform_arr[8][2];

private:
  // One draw in [0, 1).
  double draw();
  static long nint(double x);

  std::int64_t _state = 1;
};

}  // namespace fb_lib
