// What the button and the flip-flop share: a primitive drawing the picture of the current state
// and a signal frame above the earlier widgets that turns the mouse into gestures. The frame
// follows the mouse from creation on while the primitive stays invisible until shown. The
// clickable box is as wide and as high as the largest picture loaded, anchored at the layout
// point. GUI thread only.
#pragma once

#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/FrameSignal.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/TypeBitmap.h"
#include "zolt/pinst/WidgetBase.h"
#include "zolt/util/Delegate.h"

#include <algorithm>
#include <string>

namespace zolt::pinst {

template <class P>
class WidgetClickPicture : public WidgetBase {
public:
  typedef kival::FrameSignal::Event Event;

  // The frame's bounds grow to the picture's size.
  void update_size(const kival::Bitmap& bitmap) {
    if (_frame.get() == nullptr) {
      return;
    }
    const kiva::Size& b = _frame->get_bounds();
    _frame->set_bounds(kiva::Size(std::max(b.width, float(bitmap.get_width())), std::max(b.height, float(bitmap.get_height()))));
  }
  void layout(int x, int y) {
    if (_prim) {
      const kiva::Point pt { float(x), float(y) };
      _prim->origin = pt;
      _frame->set_origin(pt);
    }
  }
  void show() override {
    if (_prim) {
      _prim->visibility.assign(true);
    }
  }

  virtual void req_rollover_begin(Event& event) = 0;
  virtual void req_rollover_end(Event& event) = 0;
  virtual void req_gesture_entered(Event& event) = 0;
  virtual void req_gesture_exited(Event& event) = 0;
  virtual void req_gesture_signal(Event& event) = 0;

  P* get_prim() const { return _prim.get(); }
  kival::FrameSignal* get_frame() const { return _frame.get(); }

protected:
  void do_bind() override {
    kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
    kival::Frame* const parent_ptr = use_slot_frame();
    if (layer_ptr == nullptr || parent_ptr == nullptr) {
      return;
    }
    _prim = new P;
    _prim->visibility.assign(false);
    layer_ptr->push_back(*_prim);
    _frame.reset(new kival::FrameSignal);
    _frame->set_bounds(kiva::Size(0, 0));
    parent_ptr->insert_top(*_frame);
    typedef WidgetClickPicture Self;
    _frame->rollover_begin = util::Delegate::make<Self, Event, &Self::req_rollover_begin>(*this);
    _frame->rollover_end = util::Delegate::make<Self, Event, &Self::req_rollover_end>(*this);
    _frame->gesture_entered = util::Delegate::make<Self, Event, &Self::req_gesture_entered>(*this);
    _frame->gesture_exited = util::Delegate::make<Self, Event, &Self::req_gesture_exited>(*this);
    _frame->gesture_signal = util::Delegate::make<Self, Event, &Self::req_gesture_signal>(*this);
  }
  void do_window_gone() override {
    _prim.release();
    _frame.reset();
  }
  // The picture of the path and a suffix into one of the primitive's pictures; skipped when it
  // does not load.
  void dress_picture(kivak::TypeBitmap<P>& prop, const std::string& address) {
    kival::Bitmap bitmap;
    if (load_picture(bitmap, address)) {
      send_picture(prop, bitmap);
      update_size(bitmap);
    }
  }

  kivak::AutoPrimPtr<P> _prim;
  kival::AutoFramePtr<kival::FrameSignal> _frame;
};

}  // namespace zolt::pinst
