#pragma once
// The text boxes of the LFO and modulation pages: the window's default font, hot point (0, 0),
// editable, the page's colour and the placeholder text, then the box's own justification,
// legend, place, frame, hit box and enabled state. Only value boxes stay enabled: the user
// clicks them to type a value; name and unit boxes only show.

class FourbrineGui;

namespace direzi {
class TextBox;
}

struct PageTbLayout {
  int _x, _y, _w, _h;
  int _justification;  // 0 left, 1 centred, 2 right; -1 leaves it
  const char* _legend_0;
  bool _enabled_flag;
};

// The common style; with justification >= 0 also that.
void setup_page_tb_style(FourbrineGui& gui, direzi::TextBox& tb, long color, int justification);
void setup_page_tb(direzi::TextBox& tb, const PageTbLayout& layout);
