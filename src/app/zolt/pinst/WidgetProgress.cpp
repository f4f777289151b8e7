#include "zolt/pinst/WidgetProgress.h"

#include "zolt/kival/Image.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/PrimitiveHelper.h"
#include "zolt/kivak/Transitions.h"

#include <algorithm>
#include <cmath>

namespace zolt::pinst {

PrimProgress::PrimProgress()
    : picture(*this, &PrimProgress::something_changed),
      sprung_rect(*this, &PrimProgress::something_changed),
      value(*this, &PrimProgress::something_changed),
      glow(*this, &PrimProgress::something_changed) {}

void PrimProgress::display(kivak::GraphicContext& gc) {
  kivak::Primitive::Auto prim_auto(*this, gc);
  const kival::Bitmap& bitmap = picture.bitmap;
  if (bitmap.get_width() == 0 || bitmap.get_height() == 0) {
    return;
  }
  const kiva::Rect centre(sprung_rect.origin.x.get_cur_val(), sprung_rect.origin.y.get_cur_val(),
                          sprung_rect.size.width.get_cur_val(), sprung_rect.size.height.get_cur_val());
  // The fixed borders are the smallest the bar is drawn.
  const float min_width = std::max(0.f, float(bitmap.get_width()) - centre.size.width);
  const float min_height = std::max(0.f, float(bitmap.get_height()) - centre.size.height);
  const kival::SprungImage image(gc.get(), bitmap, centre, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH,
                                 kival::FilterMode_LINEAR);
  const kiva::Rect dst(0, 0, std::max(min_width, value.get_cur_val() * size.width.get_cur_val()),
                       std::max(min_height, size.height.get_cur_val()));
  gc.get().set_alpha(1.f + glow.get_cur_val() * -0.5f);
  kivak::PrimitiveHelper::display(gc, image, dst, true, true);
  gc.get().set_alpha(1.f);
}

void WidgetProgress::do_bind() {
  kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
  if (layer_ptr == nullptr) {
    return;
  }
  _progress = new PrimProgress;
  _progress->visibility.assign(false);
  layer_ptr->push_back(*_progress);
}

void WidgetProgress::dress(const std::string& path, int x, int y, int width, int height) {
  if (!_progress) {
    return;
  }
  dress_sprung(_progress->picture, _progress->sprung_rect, path + ".png", x, y, width, height);
}

void WidgetProgress::layout(int x, int y, int width, int height) {
  if (!_progress) {
    return;
  }
  _progress->origin = kiva::Point(float(x), float(y));
  _progress->size = kiva::Size(float(width), float(height));
}

void WidgetProgress::show() {
  if (!_progress) {
    return;
  }
  _progress->visibility.assign(true);
  kivak::TypeFloat<PrimProgress>& glow = _progress->glow;
  glow.mt_stop();
  glow.push(1.f, _glow_half_period, &kivak::ease_in_ease_out);
  glow.push(0.f, _glow_half_period, &kivak::ease_in_ease_out);
  glow.loop();
}

void WidgetProgress::set(float value) {
  if (!_progress) {
    return;
  }
  // A NaN fails both comparisons and ends at 0.
  const float limited = value >= 1.f ? 1.f : (value > 0.f ? value : 0.f);
  _progress->value.assign(limited);
}

void WidgetProgress::stop_glowing() {
  if (!_progress) {
    return;
  }
  kivak::TypeFloat<PrimProgress>& glow = _progress->glow;
  glow.mt_stop();
  glow.push(0.f, _glow_half_period, &kivak::ease_in_ease_out);
}

}  // namespace zolt::pinst
