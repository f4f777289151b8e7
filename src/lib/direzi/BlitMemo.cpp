/*
 * Finds the kept pixels of a blit about to be drawn, or else a block to keep its pixels in.
 * Entries sit in one array and are chained by index into buckets chosen from their span. put_back
 * walks one chain and calls find_room on a miss; draw then fills the entry it was given. The pass
 * number protects entries used in the present pass, and the clock orders the others by age.
 */
#include "direzi/BlitMemo.h"

#include "direzi/RenderingBufferInterface.h"

#include <atomic>

namespace direzi {

// Without the reserve, adding an entry could move the others and leave Entry pointers dangling. A
// head of -1 marks an empty chain.
BlitMemo::BlitMemo() {
  _entry_arr.reserve(MAX_ENTRIES);
  _head_arr.fill(-1);
}

std::uint64_t BlitMemo::make_id() {
  // Counting starts at 1, which leaves 0 for data that must not be kept. Relaxed order is enough,
  // as the ids need only differ.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Blocks and chains stay, so _nbr_px does not change and the memory is ready for reuse.
void BlitMemo::clear() {
  for (Entry& e : _entry_arr) {
    e._valid_flag = false;
  }
}

// The header only declares the buffer class, so its draw template reaches the buffer through this
// method and buf_w.
AlphaRGB* BlitMemo::use_buf(RenderingBufferInterface& buf) const { return buf.get_data_ptr(); }

int BlitMemo::buf_w(const RenderingBufferInterface& buf) { return buf.get_stride(); }

int BlitMemo::bucket_of(const Rect& span) {
  const auto h = std::uint32_t(span._x1) * 0x9E3779B1u ^ std::uint32_t(span._y1) * 0x85EBCA77u ^
                 std::uint32_t(span._x2) * 0xC2B2AE3Du ^ std::uint32_t(span._y2) * 0x27D4EB2Fu;
  return int((h ^ (h >> 15)) & std::uint32_t(NBR_BUCKETS - 1));
}

void BlitMemo::link(int index, int bucket) {
  Entry& e = _entry_arr[std::size_t(index)];
  e._next = _head_arr[std::size_t(bucket)];
  _head_arr[std::size_t(bucket)] = index;
}

void BlitMemo::unlink(int index) {
  Entry& e = _entry_arr[std::size_t(index)];
  int* link_ptr = &_head_arr[std::size_t(bucket_of(e._span))];
  while (*link_ptr != index) {
    link_ptr = &_entry_arr[std::size_t(*link_ptr)]._next;
  }
  *link_ptr = e._next;
  e._next = -1;
}

bool BlitMemo::put_back(const Call& call, const Rect& span, RenderingBufferInterface& buf, Entry*& e_ptr) {
  e_ptr = nullptr;
  const std::size_t n = KeptSpan::nbr_px(span);
  if (n == 0) {
    return false;
  }
  AlphaRGB* buf_ptr = buf.get_data_ptr();
  const int w = buf.get_stride();
  const int bucket = bucket_of(span);
  for (int i = _head_arr[std::size_t(bucket)]; i >= 0; i = _entry_arr[std::size_t(i)]._next) {
    Entry& e = _entry_arr[std::size_t(i)];
    // The after half starts at n, not at the middle of the block, which may be larger than this
    // span needs.
    if (e._valid_flag && e._span == span && e._call == call &&
        KeptSpan::put_back(buf_ptr, w, span, e._pix_arr.data(), e._pix_arr.data() + n)) {
      e._pass = _pass;
      e._last_use = ++_clock;
      ++_nbr_put_back;
      return true;
    }
  }
  e_ptr = find_room(call, span, bucket);
  if (e_ptr != nullptr) {
    e_ptr->_call = call;
    e_ptr->_valid_flag = true;
    e_ptr->_pass = _pass;
    e_ptr->_last_use = ++_clock;
  }
  return false;
}

BlitMemo::Entry* BlitMemo::find_room(const Call& call, const Rect& span, int bucket) {
  const std::size_t need = 2 * KeptSpan::nbr_px(span);
  // The same place: the same blit over other pixels first, then another blit not of this pass.
  Entry* same_ptr = nullptr;
  for (int i = _head_arr[std::size_t(bucket)]; i >= 0; i = _entry_arr[std::size_t(i)]._next) {
    Entry& e = _entry_arr[std::size_t(i)];
    if (e._span != span || (e._valid_flag && e._pass == _pass)) {
      continue;
    }
    if (e._valid_flag && e._call == call) {
      return &e;
    }
    if (same_ptr == nullptr || !e._valid_flag || (same_ptr->_valid_flag && e._last_use < same_ptr->_last_use)) {
      same_ptr = &e;
    }
  }
  // An entry of the same span already has a block that fits and sits in the right bucket, so it
  // needs no relinking.
  if (same_ptr != nullptr) {
    return same_ptr;
  }
  int oldest = -1;
  for (int i = 0; i < int(_entry_arr.size()); ++i) {
    const Entry& e = _entry_arr[std::size_t(i)];
    if (e._pix_arr.size() < need || (e._valid_flag && e._pass == _pass)) {
      continue;
    }
    if (oldest < 0 || !e._valid_flag ||
        (_entry_arr[std::size_t(oldest)]._valid_flag && e._last_use < _entry_arr[std::size_t(oldest)]._last_use)) {
      oldest = i;
    }
  }
  if (oldest < 0) {
    if (int(_entry_arr.size()) >= MAX_ENTRIES || _nbr_px + need > MAX_PX) {
      return nullptr;
    }
    _entry_arr.emplace_back();
    Entry& e = _entry_arr.back();
    e._span = span;
    e._pix_arr.resize(need);
    _nbr_px += need;
    link(int(_entry_arr.size()) - 1, bucket);
    return &e;
  }
  // unlink finds the bucket from the entry's old span, so it must run before the span is replaced.
  unlink(oldest);
  Entry& e = _entry_arr[std::size_t(oldest)];
  e._span = span;
  link(oldest, bucket);
  return &e;
}

}  // namespace direzi
