#include "zolt/pinst/WidgetClickZone.h"

#include "zolt/pinst/Engine.h"
#include "zolt/util/Delegate.h"

namespace zolt::pinst {

void WidgetClickZone::do_bind() {
  kival::Frame* const parent_ptr = use_slot_frame();
  if (parent_ptr == nullptr) {
    return;
  }
  _zone.reset(new kival::FrameSignal);
  _zone->deactivate();
  _zone->gesture_signal =
      util::Delegate::make<WidgetClickZone, kival::FrameSignal::Event, &WidgetClickZone::handle_frame_signal>(*this);
  parent_ptr->insert_top(*_zone);
}

void WidgetClickZone::layout(int x, int y, int width, int height) {
  if (_zone.get() != nullptr) {
    _zone->set_origin(kiva::Point(float(x), float(y)));
    _zone->set_bounds(kiva::Size(float(width), float(height)));
  }
}

void WidgetClickZone::show() {
  if (_zone.get() != nullptr) {
    _zone->activate(true);
  }
}

void WidgetClickZone::handle_frame_signal(kival::FrameSignal::Event& /*event*/) {
  use_engine().signal(*this);
}

}  // namespace zolt::pinst
