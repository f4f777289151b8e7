// The one editable widget of the install scripts: a line of styled text over a nine-piece
// background, with a blinking caret, a coloured selection, the Edit menu's commands and a place
// in the keyboard-focus chain that Tab walks. The text scrolls sideways to keep the caret in
// view. GUI thread only; the drawing goes through layer-kit transactions.
#pragma once

#include "zolt/kiva/widget/WidgetKeyboardFocusBase.h"
#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Layer.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/SprungBitmap.h"
#include "zolt/kivak/TextField.h"
#include "zolt/pinst/FrameTextField.h"
#include "zolt/pinst/WidgetBase.h"

#include <string>

namespace zolt::pinst {

class WidgetTextField : public WidgetBase, public kiva::WidgetKeyboardFocusBase {
public:
  // The text's place inside the field.
  static const kiva::Point _offset;
  static const kiva::Size _max_size;
  static const kival::Color _selection_color;
  // Half a blink of the caret, in seconds.
  static constexpr double _blink_half_period = 0.5;

  WidgetTextField() = default;
  ~WidgetTextField() override;

  // The background at the address followed by ".png", cut in nine by the sprung rectangle, and
  // the font of the text.
  void dress(const std::string& path, int x, int y, int width, int height, const std::string& font_name, int font_size);
  void layout(int x, int y, int width, int height);
  void show() override;
  // UTF-8.
  void set_text(const std::string& text);
  std::string get_text() const { return _scripture.get_utf8_str(); }

  // The editing frame; a frame in no view once the window went (or without one).
  kival::Frame& do_get_keyboard_focus_sensitive_frame() override;

  void handle_frame_text_field_event(FrameTextField::Event& event);
  // Scrolls the text so that the caret stays inside the field.
  void rectify_pos(uint32_t anchor, uint32_t caret);

  FrameTextField* get_edit_frame() const { return _edit_frame_aptr.get(); }
  kival::Frame* get_frame() const { return _frame_aptr.get(); }
  kivak::TextField* get_text_prim() const { return _text.get(); }
  kivak::SprungBitmap* get_background() const { return _background.get(); }
  kivak::Layer* get_root() const { return _root.get(); }

protected:
  void do_bind() override;
  void do_window_gone() override;

private:
  kival::Scripture _scripture;
  kivak::AutoPrimPtr<kivak::Layer> _root;
  kivak::AutoPrimPtr<kivak::SprungBitmap> _background;
  kivak::AutoPrimPtr<kivak::LayerClip> _clip;
  kivak::AutoPrimPtr<kivak::TextField> _text;
  kival::AutoFramePtr<kival::Frame> _frame_aptr;
  kival::AutoFramePtr<FrameTextField> _edit_frame_aptr;
  // Stands in for the editing frame in the focus chain when there is none.
  kival::Frame _no_frame {"WidgetTextField::_no_frame"};
};

}  // namespace zolt::pinst
