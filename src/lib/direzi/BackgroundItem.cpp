/*
 * Draws its picture on a Redraw and reports the picture's area upwards when asked to invalidate.
 */
#include "direzi/BackgroundItem.h"

#include "direzi/Invalidate.h"
#include "direzi/Redraw.h"

namespace direzi {

int BackgroundItem::do_send_message(MessageInterface& msg) {
  if (auto* redraw_ptr = msg_cast<Redraw>(&msg)) {
    // With the node at (100, 50), a destination starting at (120, 60) becomes (20, 10) in the
    // picture.
    _pic.blit(redraw_ptr->get_dest_rect() - get_coord(), redraw_ptr->get_rend_buf_ref());
  }
  return 0;
}

int BackgroundItem::invalidate() {
  Invalidate msg(_pic.get_src_clipper() + get_coord());
  return send_message(msg);
}

}  // namespace direzi
