/*
 * Passes the picture to the subclass's combine, with the redrawn area made relative to the
 * control.
 */
#include "direzi/PictureLayer.h"

#include "direzi/Redraw.h"

namespace direzi {

void PictureLayer::do_activate(bool) { invalidate_all(); }

int PictureLayer::redraw(Redraw& msg) {
  if (_present_flag) {
    combine(_pic, msg.get_dest_rect() - get_coord(), msg.get_rend_buf_ref());
  }
  return 0;
}

}  // namespace direzi
