#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/Picture.h"
#include "direzi/TextFrame.h"

#include <string>

namespace direzi {

class FontInterface;

// One line of text in a frame, drawn with a bitmap font over an optional background and under
// an optional mask. An editable box asks its window for the line editor on a click and takes
// the validated text back. Custom events: 1 (a click on a box that is not editable, with the
// click), 2 (a validated edit replaced the text). A box without a font draws no text.
class TextBox : public ControlInterface {
public:
  enum : long { EVENT_CLICK = 1, EVENT_EDITED = 2 };
  enum : int { PicFlag_BKG = 1 << 0, PicFlag_MASK = 1 << 1 };

  TextBox() = default;

  void stop_user_action() override;
  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int text_input_finished(TextInputFinished& msg) override;

  void set_text(const char* text_0);
  const char* get_text() const { return _frame.get_text(); }
  void set_frame_size(const Coord2D& size);
  const Coord2D& get_frame_size() const { return _frame.get_size(); }
  void set_justification(TextFrame::Justification j);
  TextFrame::Justification get_justification() const { return _frame.get_justification(); }
  void set_font_color(long color);
  void set_font_color(int red, int green, int blue);
  long get_font_color() const { return _frame.get_font_color(); }
  void set_font(const FontInterface& font) { _font_ptr = &font; }
  void set_text_hot_point(const Coord2D& hot) { _text_hot = hot; }
  const Coord2D& get_text_hot_point() const { return _text_hot; }
  void set_background(const Picture& pic);
  bool has_background() const { return _bkg.get_data() != nullptr; }
  void set_mask(const Picture& pic);
  void set_editable_flag(bool flag) { _editable_flag = flag; }
  bool is_editable() const { return _editable_flag; }
  bool is_editing() const { return _editing_flag; }
  void set_legend(const std::string& legend) { _legend = legend; }
  const std::string& get_legend() const { return _legend; }
  // Asks the window for the line editor over the frame; the status of the request.
  int begin_editing();

private:
  Picture _bkg;
  Picture _mask;
  Coord2D _text_hot;
  TextFrame _frame;
  const FontInterface* _font_ptr = nullptr;
  int _pic_flags = 0;
  bool _editable_flag = false;
  bool _editing_flag = false;
  std::string _legend;
};

}  // namespace direzi
