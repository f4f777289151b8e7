#include "zolt/pinst/WidgetLabel.h"

namespace zolt::pinst {

void WidgetLabel::do_bind() {
  kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
  if (layer_ptr == nullptr) {
    return;
  }
  _clip = new kivak::LayerClip;
  _clip->visibility.assign(false);
  layer_ptr->push_back(*_clip);
  _text = new kivak::TextField;
  _clip->push_back(*_text);
}

void WidgetLabel::do_window_gone() {
  _text.release();
  _clip.release();
}

void WidgetLabel::dress(const std::string& font_name, int size) {
  if (!_text) {
    return;
  }
  dress_font(_scripture, font_name, size);
  _text->text.assign(_scripture);
}

void WidgetLabel::layout(int x, int y, int width, int height) {
  if (!_clip) {
    return;
  }
  const kiva::Size size { float(width), float(height) };
  _clip->origin = kiva::Point(float(x), float(y));
  _clip->clip_size = size;
  _text->size = size;
}

void WidgetLabel::set_text(const std::string& text) {
  if (!_text) {
    return;
  }
  _scripture.clear();
  _scripture.insert(0, text);
  _text->text.assign(_scripture);
}

void WidgetLabel::show() {
  if (_clip) {
    _clip->visibility.assign(true);
  }
}

}  // namespace zolt::pinst
