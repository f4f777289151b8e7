#include "zolt/pinst/FrameTextField.h"

#include "zolt/kival/Application.h"
#include "zolt/kival/Data.h"
#include "zolt/kival/Key.h"
#include "zolt/kiva/Rect.h"
#include "zolt/txt/utf8/Codec8.h"

#include <algorithm>

namespace zolt::pinst {

namespace {

enum KeyCode {
  KeyCode_TAB = 2,
  KeyCode_BACKSPACE = 4,
  KeyCode_DELETE = 5,
  KeyCode_HOME = 23,
  KeyCode_END = 24,
  KeyCode_LEFT = 25,
  KeyCode_RIGHT = 26,
  KeyCode_DOWN = 27,
  KeyCode_UP = 28,
};

const char* const _text_type_0 = "text/plain";

}  // namespace

const kiva::Size FrameTextField::_max_size(3000, 20);

FrameTextField::FrameTextField(kival::Scripture& scripture)
    : kival::Frame("FrameTextField"),
      _scripture_ptr(&scripture),
      _dispatcher(*this),
      _typesetter_aptr(std::make_unique<kival::Typesetter>(scripture)) {
  kival::EventDispatcherStandardMouse<FrameTextField>& mouse = _dispatcher._mouse;
  for (int pass : {int(kival::Event::Pass_FOCUS), int(kival::Event::Pass_SPATIAL)}) {
    mouse.bind_mouse_button_pressed(pass, 1, 1, &FrameTextField::mouse_button_pressed);
    mouse.bind_mouse_button_pressed(pass, 1, 2, &FrameTextField::mouse_button_pressed_twice);
    mouse.bind_mouse_button_released(pass, 1, 2, &FrameTextField::mouse_button_released_twice);
  }
  mouse.bind_mouse_button_released(kival::Event::Pass_FOCUS, 1, 1, &FrameTextField::mouse_button_released);
  mouse.bind_mouse_dragged(kival::Event::Pass_FOCUS, 1, 1, &FrameTextField::mouse_dragged);
  kival::EventDispatcherStandardKeyboard<FrameTextField>& keys = _dispatcher._keyboard;
  keys.bind_key_pressed(kival::Event::Pass_FOCUS, &FrameTextField::focus_key_pressed);
  keys.bind_key_repeated(kival::Event::Pass_FOCUS, &FrameTextField::focus_key_pressed);
  keys.bind_key_released(kival::Event::Pass_FOCUS, &FrameTextField::focus_key_released);
  keys.bind_character_typed(kival::Event::Pass_FOCUS, &FrameTextField::focus_characters_typed);
  keys.bind_keyboard_catch_focus(&FrameTextField::catch_focus);
  _dispatcher._user_input.bind_user_input_lost(&FrameTextField::user_input_lost);
  add(_dispatcher);
}

void FrameTextField::notify(int kind) {
  if (listener.is_set()) {
    Event event {*this, kind, _anchor_pos, _caret_pos};
    listener.signal(event);
  }
}

void FrameTextField::select_all() {
  if (_scripture_ptr->size() == 0) {
    return;
  }
  _anchor_pos = 0;
  _caret_pos = _scripture_ptr->size();
  notify(Kind_CARET_CHANGED);
}

void FrameTextField::move_to(uint32_t pos, bool extend_flag) {
  _caret_pos = pos;
  if (!extend_flag) {
    _anchor_pos = pos;
  }
  notify(Kind_CARET_CHANGED);
}

void FrameTextField::bind_menus() {
  _cut_link.bind<FrameTextField, &FrameTextField::req_menu_cut>(*this, kival::MenuStdId_CUT);
  _copy_link.bind<FrameTextField, &FrameTextField::req_menu_copy>(*this, kival::MenuStdId_COPY);
  _paste_link.bind<FrameTextField, &FrameTextField::req_menu_paste>(*this, kival::MenuStdId_PASTE);
  _select_all_link.bind<FrameTextField, &FrameTextField::req_menu_select_all>(*this, kival::MenuStdId_SELECT_ALL);
}

void FrameTextField::unbind_menus() {
  _cut_link.unbind();
  _copy_link.unbind();
  _paste_link.unbind();
  _select_all_link.unbind();
}

void FrameTextField::begin_edit() {
  acquire_keyboard_focus();
  acquire_mouse_capture();
  _editing_flag = true;
  select_all();
  bind_menus();
  notify(Kind_BEGIN_EDIT);
}

void FrameTextField::end_edit() {
  _editing_flag = false;
  unbind_menus();
  release_keyboard_focus();
  release_mouse_capture();
  notify(Kind_END_EDIT);
  notify(Kind_POINTER_EXITED);
}

void FrameTextField::focus_lost() {
  const bool was_editing_flag = _editing_flag;
  release_keyboard_focus();
  release_mouse_capture();
  _editing_flag = false;
  _anchor_pos = _caret_pos = _scripture_ptr->size();
  notify(Kind_CARET_CHANGED);
  if (was_editing_flag) {
    notify(Kind_INPUT_LOST);
  }
}

void FrameTextField::keyboard_focus_lost(const kival::Event& /*event*/) {
  const bool was_editing_flag = _editing_flag;
  _editing_flag = false;
  focus_lost();
  if (was_editing_flag) {
    unbind_menus();
    notify(Kind_END_EDIT);
  }
}

void FrameTextField::mouse_target_lost(const kival::Event& event) { keyboard_focus_lost(event); }

void FrameTextField::mouse_entered(kival::Event& /*event*/) { notify(Kind_POINTER_ENTERED); }

void FrameTextField::mouse_exited(kival::Event& /*event*/) { notify(Kind_POINTER_EXITED); }

void FrameTextField::set(const std::string& utf8) {
  std::u32string text;
  kival::Scripture::decode_utf8(text, utf8);
  _scripture_ptr->begin_edit();
  _scripture_ptr->clear();
  _scripture_ptr->insert(0, text);
  _scripture_ptr->end_edit();
  _anchor_pos = _caret_pos = _scripture_ptr->size();
  scripture_changed();
}

void FrameTextField::handle_characters(const std::string& utf8) {
  std::u32string text;
  kival::Scripture::decode_utf8(text, utf8);
  erase_between_carets();
  _scripture_ptr->begin_edit();
  _scripture_ptr->insert(_anchor_pos, text);
  _scripture_ptr->end_edit();
  _anchor_pos = _caret_pos = std::min(_scripture_ptr->size(), _anchor_pos + uint32_t(text.size()));
  scripture_changed();
}

void FrameTextField::erase_between_carets() {
  if (_anchor_pos == _caret_pos) {
    return;
  }
  const uint32_t first = std::min(_anchor_pos, _caret_pos);
  const uint32_t last = std::max(_anchor_pos, _caret_pos);
  _scripture_ptr->begin_edit();
  _scripture_ptr->erase(first, last);
  _scripture_ptr->end_edit();
  _anchor_pos = _caret_pos = first;
  scripture_changed();
}

void FrameTextField::handle_backspace() {
  if (_anchor_pos == _caret_pos) {
    const uint32_t first = _scripture_ptr->get_previous_cluster_boundary(_caret_pos);
    _scripture_ptr->begin_edit();
    _scripture_ptr->erase(first, _caret_pos);
    _scripture_ptr->end_edit();
    _anchor_pos = _caret_pos = first;
  } else {
    erase_between_carets();
  }
  scripture_changed();
}

void FrameTextField::handle_suppr() {
  if (_anchor_pos == _caret_pos) {
    const uint32_t last = _scripture_ptr->get_next_cluster_boundary(_anchor_pos);
    _scripture_ptr->begin_edit();
    _scripture_ptr->erase(_anchor_pos, last);
    _scripture_ptr->end_edit();
    _caret_pos = _anchor_pos;
  } else {
    erase_between_carets();
  }
  scripture_changed();
}

void FrameTextField::scripture_changed() {
  _typesetter_aptr = std::make_unique<kival::Typesetter>(*_scripture_ptr);
  _layout_flag = true;
  notify(Kind_TEXT_CHANGED);
}

void FrameTextField::update_typesetter() {
  if (!_layout_flag) {
    return;
  }
  const float width = get_bounds().width;
  const uint32_t n = _scripture_ptr->size();
  uint32_t p = 0;
  while (p < n) {
    uint32_t brk = p;
    float height = 0;
    _typesetter_aptr->suggest_line_break(brk, height, p, width);
    _typesetter_aptr->layout_line(kival::Scripture::Range {p, brk}, width, false, nullptr);
    // A break always moves on.
    p = std::max(brk, p + 1);
  }
  _layout_flag = false;
}

float FrameTextField::get_caret_location(uint32_t pos) {
  update_typesetter();
  kiva::Point pt;
  _typesetter_aptr->get_caret_location(pt, pos, kiva::Point::_zero);
  return pt.x;
}

float FrameTextField::get_text_width() { return get_caret_location(_scripture_ptr->size()); }

uint32_t FrameTextField::position_at(const kiva::Point& pt) {
  update_typesetter();
  return std::min(_typesetter_aptr->location_to_position(pt), _scripture_ptr->size());
}

bool FrameTextField::is_inside(const kiva::Point& pt) const {
  if (!kiva::Rect(kiva::Point::_zero, _max_size).contains(pt)) {
    return false;
  }
  // The frame is far wider than the field: a press beside the field, where the parent shows
  // nothing of it, is outside too.
  const std::list<kival::Frame*>& parents = get_parent_list();
  if (parents.empty()) {
    return true;
  }
  return kiva::Rect(kiva::Point::_zero, parents.front()->get_bounds()).contains(pt + get_origin());
}

void FrameTextField::mouse_button_pressed(kival::Event& event) {
  const kiva::Point pt(event.mouse.location);
  if (!_editing_flag) {
    begin_edit();
    select_all();
    event.block();
  } else if (!is_inside(pt)) {
    end_edit();
    notify(Kind_LEFT);
  } else {
    const uint32_t pos = position_at(pt);
    _anchor_pos = _caret_pos = pos;
    notify(Kind_CARET_CHANGED);
    _drag_flag = true;
    event.block();
  }
}

void FrameTextField::mouse_button_pressed_twice(kival::Event& event) {
  if (_editing_flag) {
    select_all();
    event.block();
  }
}

void FrameTextField::mouse_dragged(kival::Event& event) {
  if (_drag_flag) {
    move_to(position_at(kiva::Point(event.mouse.location)), true);
    event.block();
  }
}

void FrameTextField::mouse_button_released(kival::Event& event) {
  if (_drag_flag) {
    move_to(position_at(kiva::Point(event.mouse.location)), true);
    _drag_flag = false;
    event.block();
  }
}

void FrameTextField::mouse_button_released_twice(kival::Event& event) {
  if (_editing_flag) {
    event.block();
  }
  _drag_flag = false;
}

void FrameTextField::focus_key_pressed(kival::Event& event) {
  obscure_cursor();
  const kival::Key& key = event.key;
  const bool shift_flag = key.has_shift_modifier();
  const uint32_t size = _scripture_ptr->size();
  const uint32_t low = std::min(_anchor_pos, _caret_pos);
  const uint32_t high = std::max(_anchor_pos, _caret_pos);
  switch (key.get_key_code()) {
    case KeyCode_TAB:
      end_edit();
      notify(Kind_LEFT);
      if (shift_flag) {
        previous_keyboard_focus();
      } else {
        next_keyboard_focus();
      }
      break;
    case KeyCode_BACKSPACE: handle_backspace(); break;
    case KeyCode_DELETE: handle_suppr(); break;
    case KeyCode_HOME:
    case KeyCode_UP: move_to(0, shift_flag); break;
    case KeyCode_END:
    case KeyCode_DOWN: move_to(size, shift_flag); break;
    case KeyCode_LEFT:
      if (shift_flag) {
        move_to(_scripture_ptr->get_previous_cluster_boundary(_caret_pos), true);
      } else {
        move_to(low != high ? low : _scripture_ptr->get_previous_cluster_boundary(_caret_pos), false);
      }
      break;
    case KeyCode_RIGHT:
      if (shift_flag) {
        move_to(_scripture_ptr->get_next_cluster_boundary(_caret_pos), true);
      } else {
        move_to(low != high ? high : _scripture_ptr->get_next_cluster_boundary(_caret_pos), false);
      }
      break;
    default: return;  // Return, Escape, Space and the rest pass on
  }
  event.block();
}

void FrameTextField::focus_key_released(kival::Event& /*event*/) {}

void FrameTextField::focus_characters_typed(kival::Event& event) {
  if (event.key.has_command_modifier()) {
    return;
  }
  handle_characters(event.characters);
  event.block();
}

void FrameTextField::catch_focus(kival::Event& event) {
  if (!_editing_flag) {
    begin_edit();
  }
  select_all();
  event.block();
}

void FrameTextField::user_input_lost(kival::Event& /*event*/) { focus_lost(); }

bool FrameTextField::copy() {
  if (_anchor_pos == _caret_pos) {
    return false;
  }
  const uint32_t first = std::min(_anchor_pos, _caret_pos);
  const uint32_t last = std::max(_anchor_pos, _caret_pos);
  kival::Data::Bytes bytes;
  for (uint32_t pos = first; pos < last; ++pos) {
    char seq[8];
    int len = 0;
    if (txt::utf8::Codec8::encode_char(seq, long(_scripture_ptr->get_char(pos)), len) == 0) {
      bytes.insert(bytes.end(), seq, seq + len);
    }
  }
  kival::Data data;
  data.items.emplace_back();
  data.items.back()[_text_type_0] = bytes;
  kival::Application::use_instance().set_pasteboard(data);
  return true;
}

void FrameTextField::paste() {
  kival::Data data;
  kival::Application::use_instance().get_pasteboard(data);
  if (data.items.empty()) {
    return;
  }
  const kival::Data::Item& item = data.items.front();
  const auto it = item.find(_text_type_0);
  if (it == item.end()) {
    return;
  }
  handle_characters(std::string(it->second.begin(), it->second.end()));
}

void FrameTextField::req_menu_cut(kival::MenuEvent& event) {
  if (copy()) {
    erase_between_carets();
    event.blocked_flag = true;
  }
}

void FrameTextField::req_menu_copy(kival::MenuEvent& event) {
  if (copy()) {
    event.blocked_flag = true;
  }
}

void FrameTextField::req_menu_paste(kival::MenuEvent& event) {
  paste();
  event.blocked_flag = true;
}

void FrameTextField::req_menu_select_all(kival::MenuEvent& event) {
  select_all();
  event.blocked_flag = true;
}

}  // namespace zolt::pinst
