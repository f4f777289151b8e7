/*
 * Builds an editable line of text from two parallel trees: layers that draw the background, the
 * clip and the text, and frames that handle the editing. Both sides work on one scripture, which
 * the editing frame is built on and the text primitive draws. do_bind makes everything hidden and
 * inactive, and dress, layout and show do nothing until it has succeeded. The editing frame
 * reports back through its listener, which updates caret, selection and text and then scrolls.
 */
#include "zolt/pinst/WidgetTextField.h"

#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/Transitions.h"

namespace zolt::pinst {

const kiva::Point WidgetTextField::_offset(3, 2);
const kiva::Size WidgetTextField::_max_size = FrameTextField::_max_size;
const kival::Color WidgetTextField::_selection_color(255, 255, 213, 0);

namespace {

const kival::Color _caret_shown(1.f, 0.f);
const kival::Color _caret_hidden(0.f, 0.f);

}  // namespace

WidgetTextField::~WidgetTextField() {
  // The frames first, while the text they edit is still there.
  do_window_gone();
}

void WidgetTextField::do_bind() {
  kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
  // Both parents are looked up before anything is made, so a missing one leaves the widget unbound
  // rather than half built.
  kival::Frame* const parent_ptr = use_slot_frame();
  if (layer_ptr == nullptr || parent_ptr == nullptr) {
    return;
  }
  _root = new kivak::Layer;
  _root->visibility.assign(false);
  layer_ptr->push_back(*_root);
  _background = new kivak::SprungBitmap;
  _root->push_back(*_background);
  _clip = new kivak::LayerClip;
  _root->push_back(*_clip);
  _text = new kivak::TextField;
  _text->selection_color = _selection_color;
  _text->caret_color = _caret_hidden;
  _text->origin = _offset;
  _text->size = _max_size;
  _clip->push_back(*_text);

  _frame_aptr.reset(new kival::Frame("WidgetTextField::_frame_aptr"));
  _frame_aptr->deactivate();
  parent_ptr->insert_top(*_frame_aptr);
  _edit_frame_aptr.reset(new FrameTextField(_scripture));
  _edit_frame_aptr->set_bounds(_max_size);
  // The delegate refers to this widget, so do_window_gone has to reset it before the frame goes.
  _edit_frame_aptr->listener =
      util::Delegate::make<WidgetTextField, FrameTextField::Event, &WidgetTextField::handle_frame_text_field_event>(*this);
  _frame_aptr->insert_top(*_edit_frame_aptr);
}

void WidgetTextField::do_window_gone() {
  if (_edit_frame_aptr.get() != nullptr) {
    _edit_frame_aptr->listener.reset();
  }
  // Children go before the parents they were put into, the reverse of the order in do_bind. This
  // can run twice, when the window goes and again from the destructor, hence the null test above.
  _edit_frame_aptr.reset();
  _frame_aptr.reset();
  _text.release();
  _clip.release();
  _background.release();
  _root.release();
}

void WidgetTextField::dress(const std::string& path, int x, int y, int width, int height, const std::string& font_name,
                            int font_size) {
  if (!_root) {
    return;
  }
  dress_sprung(_background->bitmap, _background->center_rect, path + ".png", x, y, width, height);
  dress_font(_scripture, font_name, font_size);
  _text->text.assign(_scripture);
}

void WidgetTextField::layout(int x, int y, int width, int height) {
  if (!_root) {
    return;
  }
  const kiva::Point origin {float(x), float(y)};
  const kiva::Size size {float(width), float(height)};
  _root->origin = origin;
  // Clip, background and frame take the same size, so that drawing and input cover one rectangle.
  // Only the root and the frame need the origin, since the other primitives sit inside the root.
  _clip->clip_size = size;
  _background->size = size;
  _frame_aptr->set_origin(origin);
  _frame_aptr->set_bounds(size);
}

void WidgetTextField::show() {
  if (!_root) {
    return;
  }
  _root->visibility.assign(true);
  _frame_aptr->activate(true);
}

void WidgetTextField::set_text(const std::string& text) {
  if (_edit_frame_aptr.get() != nullptr) {
    _edit_frame_aptr->set(text);
  }
}

kival::Frame& WidgetTextField::do_get_keyboard_focus_sensitive_frame() {
  if (_edit_frame_aptr.get() != nullptr) {
    return *_edit_frame_aptr;
  }
  return _no_frame;
}

void WidgetTextField::handle_frame_text_field_event(FrameTextField::Event& event) {
  if (!_text) {
    return;
  }
  kivak::TypeColor<kivak::TextField>& caret = _text->caret_color;
  switch (event.kind) {
    case FrameTextField::Kind_BEGIN_EDIT:
      // Shown half a period, hidden half a period, for ever.
      for (kivak::TypeFloat<kivak::TextField>* c : {&caret.a, &caret.r, &caret.g, &caret.b}) {
        // Steps left from an earlier edit are stopped before new ones are pushed.
        c->mt_stop();
      }
      // Two steps of 0.5 s each make a blink of one second.
      caret.push(_caret_shown, _blink_half_period, &kivak::inverse_step);
      caret.push(_caret_hidden, _blink_half_period, &kivak::inverse_step);
      for (kivak::TypeFloat<kivak::TextField>* c : {&caret.a, &caret.r, &caret.g, &caret.b}) {
        c->loop();
      }
      break;
    case FrameTextField::Kind_END_EDIT: caret = _caret_hidden; break;
    case FrameTextField::Kind_TEXT_CHANGED:
    case FrameTextField::Kind_CARET_CHANGED:
      _text->caret_pos.assign(int(event.anchor_pos));
      _text->selection_pos.assign(int(event.caret_pos));
      if (event.kind == FrameTextField::Kind_TEXT_CHANGED) {
        _text->text.assign(_scripture);
      }
      rectify_pos(event.anchor_pos, event.caret_pos);
      break;
    default: break;
  }
}

// The caret's location is measured in the unscrolled text, and adding the frame's offset gives its
// place in the box. With a box of 100, a text of 300 and offset 0, a caret at 250 gives min(100 -
// 250, 0) = -150, the right edge. Moving it to 120 then gives 120 - 150 = -30, so the offset
// becomes -120, the left edge.
void WidgetTextField::rectify_pos(uint32_t /*anchor*/, uint32_t caret) {
  FrameTextField& edit = *_edit_frame_aptr;
  const float text_width = edit.get_text_width();
  const float caret_x = edit.get_caret_location(caret);
  const float offset = edit.get_origin().x;
  const float box_width = _frame_aptr->get_bounds().width;
  float new_offset = offset;
  // A text narrower than the box goes back to offset 0, so deleting undoes an earlier scroll.
  if (box_width > text_width) {
    new_offset = 0;
  } else if (caret_x + offset < 0) {
    new_offset = -caret_x;
  } else if (caret_x + offset > box_width) {
    new_offset = std::min(box_width - caret_x, 0.f);
  }
  if (new_offset != offset) {
    // The drawn text keeps its inset of 3 and the editing frame has none: offset -150 puts them at
    // -147 and -150. Both must move together, and the frame's origin is also where the next call
    // reads the offset.
    _text->origin.x.assign(new_offset + _offset.x);
    edit.set_origin(kiva::Point(new_offset, 0));
  }
}

}  // namespace zolt::pinst
