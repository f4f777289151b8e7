#include "zolt/pinst/WidgetImage.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kivak/PrimitiveContainer.h"

namespace zolt::pinst {

void WidgetImage::do_bind() {
  kivak::PrimitiveContainer* const layer_ptr = use_slot_layer();
  if (layer_ptr == nullptr) {
    return;
  }
  _picture = new kivak::Bitmap;
  _picture->visibility.assign(false);
  layer_ptr->push_back(*_picture);
}

void WidgetImage::dress(const std::string& path) {
  if (!_picture) {
    return;
  }
  kival::Bitmap bitmap;
  if (load_picture(bitmap, path + ".png")) {
    send_picture(_picture->bitmap, bitmap);
  }
}

void WidgetImage::layout(int x, int y) {
  if (_picture) {
    _picture->origin = kiva::Point(float(x), float(y));
  }
}

void WidgetImage::show() {
  if (_picture) {
    _picture->visibility.assign(true);
  }
}

}  // namespace zolt::pinst
