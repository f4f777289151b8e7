#include "zolt/pinst/WidgetScrollImage.h"

#include "zolt/kivak/PrimitiveContainer.h"

namespace zolt::pinst {

WidgetScrollImage::~WidgetScrollImage() { do_window_gone(); }

void WidgetScrollImage::do_bind() {
  kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
  kival::Frame* const parent_ptr = use_slot_frame();
  if (layer_ptr == nullptr || parent_ptr == nullptr) {
    return;
  }
  _layer = new kivak::Layer;
  _layer->visibility.assign(false);
  layer_ptr->push_back(*_layer);
  _frame.reset(new kival::Frame("WidgetScrollImage::_frame"));
  _frame->deactivate();
  parent_ptr->insert_top(*_frame);

  _scroll_uptr = std::make_unique<BundleScroll>();
  _scroll_bar_uptr = std::make_unique<BundleScrollBar>(*_scroll_uptr);
  _content_uptr = std::make_unique<BundleImage>();
  _scroll_uptr->set_content(*_content_uptr);
  _scroll_uptr->set_scroll_bar(*_scroll_bar_uptr);
  // The bar's frame above the viewport's.
  for (kiva::Bundle* bundle_ptr : {static_cast<kiva::Bundle*>(_scroll_uptr.get()), static_cast<kiva::Bundle*>(_scroll_bar_uptr.get())}) {
    _layer->push_back(*bundle_ptr->get_embeddable_primitive());
    _frame->insert_top(*bundle_ptr->get_embeddable_frame());
  }
}

void WidgetScrollImage::do_window_gone() {
  _content_uptr.reset();
  _scroll_bar_uptr.reset();
  _scroll_uptr.reset();
  _layer.release();
  _frame.reset();
}

void WidgetScrollImage::dress(const std::string& path, const std::string& scroll_path, int x, int y, int width, int height) {
  if (!_content_uptr) {
    return;
  }
  _content_uptr->dress(path);
  _scroll_bar_uptr->dress(scroll_path, x, y, width, height);
}

void WidgetScrollImage::layout(int x, int y, int width, int height, int sb_width) {
  if (!_scroll_uptr) {
    return;
  }
  const kiva::Point origin {float(x), float(y)};
  _frame->set_origin(origin);
  _frame->set_bounds(kiva::Size(float(width), float(height)));
  _layer->origin = origin;
  _scroll_bar_uptr->layout(kiva::Rect(float(width - sb_width), 0, float(sb_width), float(height)));
  _scroll_uptr->layout(kiva::Rect(0, 0, float(width - sb_width), float(height)));
}

void WidgetScrollImage::show() {
  if (!_layer) {
    return;
  }
  _layer->visibility.assign(true);
  _frame->activate(true);
}

}  // namespace zolt::pinst
