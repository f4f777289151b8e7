// The editing frame of the installer's text field: one line of styled text with an anchor and a
// caret (the selection runs between them), edited by the mouse, the keyboard, typed text and the
// Edit menu's Cut, Copy, Paste and Select All. While editing it holds the keyboard focus and the
// mouse capture. Every change goes to one listener as an Event. GUI thread only.
#pragma once

#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/Menu.h"
#include "zolt/kival/MenuStdIdLink.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/Typesetter.h"
#include "zolt/kiva/Size.h"
#include "zolt/util/Delegate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zolt::pinst {

class FrameTextField : public kival::Frame {
public:
  // What changed; the positions are those after the change.
  enum Kind {
    Kind_BEGIN_EDIT = 0,
    Kind_LEFT,        // by Tab or a press outside, after the end of the editing
    Kind_INPUT_LOST,  // user input lost while editing
    Kind_END_EDIT,
    Kind_TEXT_CHANGED,
    Kind_CARET_CHANGED,
    Kind_POINTER_ENTERED,
    Kind_POINTER_EXITED,
  };

  class Event {
  public:
    FrameTextField& frame;
    int kind;
    uint32_t anchor_pos;
    uint32_t caret_pos;
  };

  // The width lines are laid out in; also the frame's size.
  static const kiva::Size _max_size;

  explicit FrameTextField(kival::Scripture& scripture);
  ~FrameTextField() override = default;

  void mouse_entered(kival::Event& event) override;
  void mouse_exited(kival::Event& event) override;
  void mouse_target_lost(const kival::Event& event) override;
  void keyboard_focus_lost(const kival::Event& event) override;

  void begin_edit();
  void end_edit();
  void focus_lost();
  // Replaces the whole text (UTF-8); the caret goes to its end.
  void set(const std::string& utf8);
  // Typed or pasted text (UTF-8) in place of the selection.
  void handle_characters(const std::string& utf8);
  void handle_backspace();
  void handle_suppr();
  void erase_between_carets();
  void scripture_changed();
  // The selection to the pasteboard as "text/plain"; false without a selection.
  bool copy();
  void paste();
  void update_typesetter();
  // The caret's x in the frame before the character at the index.
  float get_caret_location(uint32_t pos);
  float get_text_width();

  bool is_editing() const { return _editing_flag; }
  uint32_t get_anchor_pos() const { return _anchor_pos; }
  uint32_t get_caret_pos() const { return _caret_pos; }

  util::Delegate listener;

  // Handlers of the dispatcher and the Edit menu.
  void mouse_button_pressed(kival::Event& event);
  void mouse_button_pressed_twice(kival::Event& event);
  void mouse_button_released(kival::Event& event);
  void mouse_button_released_twice(kival::Event& event);
  void mouse_dragged(kival::Event& event);
  void focus_key_pressed(kival::Event& event);
  void focus_key_released(kival::Event& event);
  void focus_characters_typed(kival::Event& event);
  void catch_focus(kival::Event& event);
  void user_input_lost(kival::Event& event);
  void req_menu_cut(kival::MenuEvent& event);
  void req_menu_copy(kival::MenuEvent& event);
  void req_menu_paste(kival::MenuEvent& event);
  void req_menu_select_all(kival::MenuEvent& event);

private:
  void notify(int kind);
  void select_all();
  void move_to(uint32_t pos, bool extend_flag);
  // The character position under a point of the frame.
  uint32_t position_at(const kiva::Point& pt);
  // Inside the frame and inside the box its parent shows of it.
  bool is_inside(const kiva::Point& pt) const;
  void bind_menus();
  void unbind_menus();

  kival::Scripture* _scripture_ptr;
  kival::EventDispatcherStandard<FrameTextField> _dispatcher;
  bool _editing_flag = false;
  std::unique_ptr<kival::Typesetter> _typesetter_aptr;
  bool _layout_flag = true;
  uint32_t _anchor_pos = 0;
  uint32_t _caret_pos = 0;
  bool _drag_flag = false;
  kival::MenuStdIdLink _cut_link;
  kival::MenuStdIdLink _copy_link;
  kival::MenuStdIdLink _paste_link;
  kival::MenuStdIdLink _select_all_link;
};

}  // namespace zolt::pinst
