#pragma once
// A text of several lines shown as a fixed number of one-line text boxes stacked at the line
// height. Not a control itself: its lines go into a control group one by one.

#include "basic/DynArray.h"
#include "direzi/TextBox.h"
#include "direzi/TextFrame.h"

namespace direzi {
class CtrlGroupItem;
class FontInterface;
}  // namespace direzi

class TextBoxMulti {
public:
  explicit TextBoxMulti(int nbr_lines);
  TextBoxMulti(const TextBoxMulti&) = delete;
  TextBoxMulti& operator=(const TextBoxMulti&) = delete;
  virtual ~TextBoxMulti() = default;

  void set_coord(int x, int y);
  void set_dimension(int width, int height);
  void refresh_coord();
  void set_text_attrib(const direzi::FontInterface& font, long color, direzi::TextFrame::Justification just);
  // Line i gets the i-th newline-separated part; parts beyond the last line are not shown. A
  // null text empties every line.
  void set_text(const char* text_0);
  void attach_to(direzi::CtrlGroupItem& cgi);
  void remove_from(direzi::CtrlGroupItem& cgi);
  void refresh_display();

  int get_nbr_lines() const { return int(_line_arr.size()); }
  direzi::TextBox& use_line(int index) { return _line_arr[index]; }

private:
  basic::DynArray<direzi::TextBox> _line_arr;
  int _x = 0;
  int _y = 0;
  int _width = 0;
  int _height = 0;
};
