/*
 * Draws a stack of pictures in insertion order, each at its own opacity, and turns a press into a
 * custom event.
 */
#include "direzi/PicLayer.h"

#include "direzi/MouseClick.h"
#include "direzi/Redraw.h"

namespace direzi {

int PicLayer::redraw(Redraw& msg) {
  const Rect r = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& rend_buf = msg.get_rend_buf_ref();
  for (const PicLayerData& layer : _layer_arr) {
    // Below 1/256 an entry is skipped, and from 255/256 it takes the opaque blit, so an alpha of
    // 0.998 draws as 1.
    if (layer._alpha < 0.00390625f) {
      continue;
    }
    if (layer._alpha >= 0.99609375f) {
      layer._pic.blit(r, rend_buf);
    } else {
      layer._pic.blit_alpha(r, rend_buf, layer._alpha);
    }
  }
  return 0;
}

int PicLayer::mouse_click(MouseClick& msg) {
  if (msg.get_state() != MouseMessage::MouseState_RELEASED && is_enable()) {
    send_custom_event(0, &msg);
  }
  return 0;
}

void PicLayer::add_pic(const Picture& pic, float alpha) {
  PicLayerData layer;
  layer._alpha = alpha;
  layer._pic = pic;
  _layer_arr.push_back(layer);
}

void PicLayer::set_single_pic(int index) {
  // An index outside the list matches no entry, so -1 hides them all.
  for (int i = 0; i < int(_layer_arr.size()); ++i) {
    _layer_arr[std::size_t(i)]._alpha = (i == index) ? 1.0f : 0.0f;
  }
  invalidate_all();
}

void PicLayer::remove_pic(int) {}

}  // namespace direzi
