/*
 * Pairs each stored picture with a presence bit in _flags; removal clears the bit and puts a
 * default picture in the slot.
 */
#include "direzi/HighlightMixin.h"

namespace direzi {

void HighlightMixin::do_set_highlight_pic(int index, const Picture& pic) {
  _pic_arr[index] = pic;
  _flags |= std::uint64_t(1) << index;
}

void HighlightMixin::do_remove_highlight_pic(int index) {
  _flags &= ~(std::uint64_t(1) << index);
  _pic_arr[index] = Picture();
}

bool HighlightMixin::do_has_highlight_pic(int index) const { return ((_flags >> index) & 1) != 0; }

}  // namespace direzi
