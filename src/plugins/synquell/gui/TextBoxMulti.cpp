/*
 * Spreads one text over a column of single-line boxes. Position and line size are kept here, and a
 * change to either places every box again through refresh_coord. Text and font settings go
 * straight to the boxes, and refresh_display must be called to redraw them.
 */
#include <TextBoxMulti.h>

#include <string>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"

TextBoxMulti::TextBoxMulti(int nbr_lines) { _line_arr.resize(nbr_lines > 0 ? nbr_lines : 0); }

void TextBoxMulti::set_coord(int x, int y) {
  _x = x;
  _y = y;
  refresh_coord();
}

// The height is that of one line, not of the whole column.
void TextBoxMulti::set_dimension(int width, int height) {
  _width = width;
  _height = height;
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    _line_arr[i].set_box(direzi::Rect(0, 0, width, height));
    _line_arr[i].set_frame_size(direzi::Coord2D(width, height));
  }
  refresh_coord();
}

void TextBoxMulti::refresh_coord() {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    // With _y at 10 and a height of 12, the lines sit at 10, 22 and 34.
    _line_arr[i].set_rel_coord(direzi::Coord2D(_x, _y + _height * int(i)));
  }
}

void TextBoxMulti::set_text_attrib(const direzi::FontInterface& font, long color,
                                   direzi::TextFrame::Justification just) {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    _line_arr[i].set_font(font);
    _line_arr[i].set_font_color(color);
    _line_arr[i].set_justification(just);
  }
}

void TextBoxMulti::set_text(const char* text_0) {
  std::string rest = (text_0 != nullptr) ? text_0 : "";
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    const std::string::size_type pos = rest.find('\n');
    // The last part empties the rest, so the remaining lines are cleared: "a\nb" on three lines
    // gives "a", "b" and an empty line.
    if (pos == std::string::npos) {
      _line_arr[i].set_text(rest.c_str());
      rest.clear();
    } else {
      _line_arr[i].set_text(rest.substr(0, pos).c_str());
      rest.erase(0, pos + 1);
    }
  }
}

void TextBoxMulti::attach_to(direzi::CtrlGroupItem& cgi) {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) cgi.push_back(_line_arr[i]);
}

void TextBoxMulti::remove_from(direzi::CtrlGroupItem& cgi) {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) cgi.erase(_line_arr[i]);
}

void TextBoxMulti::refresh_display() {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) _line_arr[i].refresh_display();
}
