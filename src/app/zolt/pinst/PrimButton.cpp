#include "zolt/pinst/PrimButton.h"

#include "zolt/kival/Image.h"
#include "zolt/kiva/Margin.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/PrimitiveHelper.h"

namespace zolt::pinst {

namespace {

const kiva::Rect _box(0, 0, 1000, 1000);

}  // namespace

void display_picture(kivak::Primitive& prim, kivak::GraphicContext& gc, const kival::Bitmap& picture) {
  kivak::Primitive::Auto prim_auto(prim, gc);
  if (picture.get_width() == 0 || picture.get_height() == 0) {
    return;
  }
  kival::Image image(gc.get(), picture, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH, kival::FilterMode_LINEAR);
  kivak::PrimitiveHelper::display(gc, image, kiva::Point::_zero, true, true);
  image.release();
}

PrimButton::PrimButton()
    : off(*this, &PrimButton::something_changed),
      on(*this, &PrimButton::something_changed),
      over(*this, &PrimButton::something_changed),
      state(*this, &PrimButton::something_changed) {
  set_bounding_box(_box, kiva::Margin::_zero);
}

void PrimButton::display(kivak::GraphicContext& gc) {
  static const kival::Bitmap empty;
  const kival::Bitmap* picture_ptr = &empty;
  switch (state.get_cur_val()) {
    case State_OFF: picture_ptr = &off.bitmap; break;
    case State_ON: picture_ptr = &on.bitmap; break;
    case State_OVER: picture_ptr = &over.bitmap; break;
  }
  display_picture(*this, gc, *picture_ptr);
}

PrimFlipFlop::PrimFlipFlop()
    : off(*this, &PrimFlipFlop::something_changed),
      off_over(*this, &PrimFlipFlop::something_changed),
      on(*this, &PrimFlipFlop::something_changed),
      on_over(*this, &PrimFlipFlop::something_changed),
      on_flag(*this, &PrimFlipFlop::something_changed),
      rollover(*this, &PrimFlipFlop::something_changed) {
  set_bounding_box(_box, kiva::Margin::_zero);
}

void PrimFlipFlop::display(kivak::GraphicContext& gc) {
  const bool on_now = on_flag.get_cur_val();
  const bool over_now = rollover.get_cur_val();
  const kival::Bitmap& picture = on_now ? (over_now ? on_over.bitmap : on.bitmap) : (over_now ? off_over.bitmap : off.bitmap);
  display_picture(*this, gc, picture);
}

}  // namespace zolt::pinst
