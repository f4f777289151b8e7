/*
 * Builds a random code from word tables and then disguises some of its characters. Every random
 * choice goes through draw(), which advances the one shared state, so adding, dropping or
 * reordering a draw changes all codes that follow. generate_code() assembles the text first and
 * passes it to transform_string(), which handles it character by character.
 */
#include "fb_lib/SillyCodeGenerator.h"

#include <cmath>

namespace fb_lib {

const char* const SillyCodeGenerator::_adj_dic_0[18] = {"cool", "far",  "red", "low", "xxxx", "high",
                                                        "dark", "green", "fluid", "warm", "big", "use",
                                                        "get",  "hard", "soft", "one", "say",  "crazy"};
const char* const SillyCodeGenerator::_name_dic_0[22] = {"bird", "cat", "hate",  "love", "hal", "tune", "flow", "xxx",
                                                         "feel", "shift", "sky", "fluid", "fly", "moon", "sun",  "hurt",
                                                         "fuz",  "sofa", "ice", "egg",   "no",  "yes"};
const char* const SillyCodeGenerator::_rare_name_dic_0[12] = {"pizza", "sex", "drug", "kemo", "piru",  "wox",
                                                              "tuka",  "eka", "sobu", "hapo", "mibel", "zou"};
// Read in both directions, first matching row first: '1' turns back into 'i', not 'l', and '5'
// into 's', not 'z'. The letters are lower case, so capitals never match.
const char SillyCodeGenerator::_tranform_arr[8][2] = {{'e', '3'}, {'a', '4'}, {'i', '1'}, {'l', '1'},
                                                      {'s', '5'}, {'g', '6'}, {'o', '0'}, {'z', '5'}};

SillyCodeGenerator::SillyCodeGenerator() {
  // From state 1 the first draw is about 0.000008, so n is 10 and eleven draws are used up before
  // the first code.
  const long n = nint(10 + 10 * draw());
  for (long i = 0; i < n; ++i) draw();
}

double SillyCodeGenerator::draw() {
  // The product needs 64 bits. The modulus is prime and the start is not 0, so the state never
  // becomes 0, where it would stick.
  _state = (_state * 16807) % 2147483647;
  return double(_state & 0x7FFFFFFF) / 2147483647.0;
}

// Halves go up.
long SillyCodeGenerator::nint(double x) { return long(std::lrint(2 * x + 0.5)) >> 1; }

double SillyCodeGenerator::get_silly_double(double a, double b) { return a + (b - a) * draw(); }
// Both ends can occur, so callers pass the last index, not the size. Rounding gives each end half
// the chance of a value in between.
long SillyCodeGenerator::get_silly_long(long a, long b) { return nint(double(a) + double(b - a) * draw()); }
char SillyCodeGenerator::get_silly_char(char a, char b) { return char(nint(double(a) + double(b - a) * draw())); }

bool SillyCodeGenerator::get_silly_answer(float p) {
  // Drawn even when p settles the answer, so the sequence advances equally for every p.
  const double u = draw();
  return p >= 1 || u < double(p);
}

bool SillyCodeGenerator::generate_code(std::string& code) {
  code = _adj_dic_0[get_silly_long(0, 17)];
  code += "/";
  if (draw() >= double(0.99f)) {
    code += _rare_name_dic_0[get_silly_long(0, 11)];
  } else {
    code += _name_dic_0[get_silly_long(0, 21)];
  }
  code += "-";
  code += get_silly_char('A', 'A' + 25);
  code += get_silly_char('0', '0' + 9);
  code += get_silly_char('0', '0' + 9);
  // The slash and hyphen come through unchanged, as transform_char() skips them without a draw.
  transform_string(code);
  return true;
}

bool SillyCodeGenerator::transform_char_in_num(char& c) {
  for (const auto& t : _tranform_arr) {
    if (c == t[0]) {
      c = t[1];
      return true;
    }
  }
  return false;
}

bool SillyCodeGenerator::transform_num_in_char(char& c) {
  for (const auto& t : _tranform_arr) {
    if (c == t[1]) {
      c = t[0];
      return true;
    }
  }
  return false;
}

bool SillyCodeGenerator::transform_char(char& c, float p) {
  const bool lower = c >= 'a' && c <= 'z';
  const bool upper = c >= 'A' && c <= 'Z';
  const bool digit = c >= '0' && c <= '9';
  if (!lower && !upper && !digit) return false;
  if (!get_silly_answer(p)) return false;
  if (lower) {
    // A letter with no look-alike digit becomes a capital: 'e' gives '3', but 'b' gives 'B'.
    if (!transform_char_in_num(c)) c = char(c - 'a' + 'A');
  } else if (upper) {
    c = char(c - 'A' + 'a');
  } else {
    // The case draw is made for every picked digit, replaced or not.
    const bool replaced = transform_num_in_char(c);
    // Without the check on replaced, a digit missing from the table, such as '7', would be shifted
    // to a control character.
    if (draw() < 0.5 && replaced) c = char(c - 'a' + 'A');
  }
  return true;
}

void SillyCodeGenerator::transform_string(std::string& s) {
  for (char& c : s) transform_char(c, 0.333f);
}

}  // namespace fb_lib
