/*
 * Keeps a picture list, a presence bit and a level mapping for each highlight index. Setting a
 * picture raises the bit and removing lowers it, while the list length changes only through
 * do_set_nbr_highlight_pic, so room must be made before a picture goes to a position past the
 * first.
 */
#include "direzi/HighlightMixin.h"

namespace direzi {

namespace {

// What a read outside the lists answers; callers may write into it, so it is emptied each time.
Picture& spare_picture() {
  static Picture pic;
  pic = Picture();
  return pic;
}

}  // namespace

bool HighlightMixin::is_entry(int index, int pos) const {
  return HighlightInfo::is_index(index) && pos >= 0 && pos < int(_pic_arr[index].size());
}

void HighlightMixin::do_set_nbr_highlight_pic(int index, int nbr) {
  if (HighlightInfo::is_index(index) && nbr >= 0) {
    // Growing adds empty pictures and does not raise the presence bit.
    _pic_arr[index].resize(std::size_t(nbr));
  }
}

int HighlightMixin::do_get_nbr_highlight_pic(int index) const {
  return HighlightInfo::is_index(index) ? int(_pic_arr[index].size()) : 0;
}

void HighlightMixin::do_set_highlight_pic(int index, const Picture& pic, int pos) {
  if (!is_entry(index, pos)) {
    return;
  }
  _pic_arr[index][std::size_t(pos)] = pic;
  // One bit covers the whole list: a picture set at position 2 alone also makes entry 0 count as
  // present.
  _flags |= std::uint64_t(1) << index;
}

void HighlightMixin::do_remove_highlight_pic(int index) {
  if (!HighlightInfo::is_index(index)) {
    return;
  }
  _flags &= ~(std::uint64_t(1) << index);
  // The entries are emptied but kept, so a later set at the same position still works.
  for (Picture& pic : _pic_arr[index]) {
    pic = Picture();
  }
}

// An index whose list was emptied has nothing to draw.
bool HighlightMixin::do_has_highlight_pic(int index) const {
  return HighlightInfo::is_index(index) && ((_flags >> index) & 1) != 0 && !_pic_arr[index].empty();
}

Picture& HighlightMixin::do_use_highlight_pic(int index, int pos) {
  return is_entry(index, pos) ? _pic_arr[index][std::size_t(pos)] : spare_picture();
}

const Picture& HighlightMixin::do_use_highlight_pic(int index, int pos) const {
  return is_entry(index, pos) ? _pic_arr[index][std::size_t(pos)] : spare_picture();
}

void HighlightMixin::do_set_highlight_mapping(int index, Mapping fnc) {
  if (HighlightInfo::is_index(index)) {
    _mapping_arr[index] = fnc;
  }
}

double HighlightMixin::do_map_highlight_val(int index, double val) {
  if (HighlightInfo::is_index(index) && _mapping_arr[index] != nullptr) {
    return _mapping_arr[index](val);
  }
  return val;
}

}  // namespace direzi
