#pragma once

#include "direzi/Coord2D.h"

#include <string>

namespace direzi {

// The text and layout of one line as fonts print it: frame size, justification, colour of
// unicolour fonts (0xRRGGBB) and the text with its glyph numbers.
class TextFrame {
public:
  // 0 left, 1 centred; any other value aligns right (2 is right).
  typedef int Justification;
  enum : int { Justification_LEFT = 0, Justification_CENTER = 1, Justification_RIGHT = 2 };

  TextFrame() { _text.reserve(128); }

  void set_size(const Coord2D& size) { _size = size; }
  const Coord2D& get_size() const { return _size; }
  void set_justification(Justification j) { _justification = j; }
  Justification get_justification() const { return _justification; }
  void set_font_color(long color) { _font_color = color; }
  // The components are not masked.
  void set_font_color(int red, int green, int blue) { _font_color = (long(red) << 16) + long(green) * 256 + blue; }
  long get_font_color() const { return _font_color; }
  void set_text(const char* text_0);
  const char* get_text() const { return _text.c_str(); }
  // Each byte of the text as a glyph number; rebuilt only after the text changed.
  const std::string& get_mapped_text() const;

private:
  Coord2D _size;
  Justification _justification = Justification_LEFT;
  long _font_color = 8421504;
  std::string _text;
  mutable std::string _mapped_text;
  mutable bool _mapped_valid_flag = false;
};

}  // namespace direzi
