#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"
#include "direzi/KeptSpan.h"
#include "direzi/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace direzi {

class RenderingBufferInterface;

// The window buffer's memo of the blits of pictures with part-transparent pixels: for each blit
// it knows (the picture's pixels, the source clip, where it lands, the opacity), the buffer
// pixels it may change as they were before and after it (KeptSpan). The same blit drawn again
// over the same pixels -- a control unchanged since the last redraw, in each tile it lies in --
// puts them back without blending. Only pictures whose pixels never change take it (their
// data's memo_id is not 0, and no other data ever has that id).
//
// Bounds: at most MAX_ENTRIES blits and MAX_PX kept pixels (before and after counted both, 4
// bytes each: 8 MB) per buffer. A blit it does not know takes, in that order, a block of a blit
// of the same place not drawn in this redraw pass (a knob's former frame), a block large enough
// of the blit drawn the longest ago that is not of this pass, a new block while the bounds
// allow; with none of these it is drawn plainly. So the blocks are those that one pass needs
// at once: a redraw of the controls shown at sizes they were shown at makes no new block.
class BlitMemo {
public:
  // One blit: the data's memo id, the kind of blit and its arguments.
  class Call {
  public:
    bool operator==(const Call& other) const = default;

    std::uint64_t _data_id = 0;
    Rect _dest;
    Rect _src_clip;
    std::uint32_t _mode = 0;
    // A sub-pixel blit's position and opacity, as their bits.
    std::uint32_t _x = 0;
    std::uint32_t _y = 0;
    std::uint32_t _alpha = 0;
  };

  static constexpr int MAX_ENTRIES = 1024;
  static constexpr std::size_t MAX_PX = std::size_t(1) << 21;

  BlitMemo();

  // Begins a redraw pass: a blit not drawn since may give its block to another.
  void begin_pass() { ++_pass; }
  // Draws blit() (which may change the buffer's pixels inside the span alone) or puts back the
  // pixels it left the last time.
  template <class F>
  void draw(const Call& call, const Rect& span, RenderingBufferInterface& buf, F blit);
  void clear();

  // The number of kept pixels, before and after counted both.
  std::size_t get_nbr_px() const { return _nbr_px; }
  // The number of blits put back so far.
  std::int64_t get_nbr_put_back() const { return _nbr_put_back; }

  // A new id for data whose pixels will never change.
  static std::uint64_t make_id();

private:
  class Entry {
  public:
    Call _call;
    Rect _span;
    std::uint64_t _pass = 0;
    std::uint64_t _last_use = 0;
    int _next = -1;  // in the chain of its bucket
    bool _valid_flag = false;
    std::vector<AlphaRGB> _pix_arr;  // before, then after
  };

  static constexpr int NBR_BUCKETS = 1024;  // by span

  // True when the blit's result was put back; else the entry to keep it in, or null.
  bool put_back(const Call& call, const Rect& span, RenderingBufferInterface& buf, Entry*& e_ptr);
  Entry* find_room(const Call& call, const Rect& span, int bucket);
  void link(int index, int bucket);
  void unlink(int index);
  static int bucket_of(const Rect& span);
  AlphaRGB* use_buf(RenderingBufferInterface& buf) const;
  static int buf_w(const RenderingBufferInterface& buf);

  std::vector<Entry> _entry_arr;  // room for MAX_ENTRIES made at once: entries never move
  std::array<int, NBR_BUCKETS> _head_arr;
  std::size_t _nbr_px = 0;
  std::uint64_t _pass = 1;
  std::uint64_t _clock = 0;
  std::int64_t _nbr_put_back = 0;
};

template <class F>
void BlitMemo::draw(const Call& call, const Rect& span, RenderingBufferInterface& buf, F blit) {
  Entry* e_ptr = nullptr;
  if (put_back(call, span, buf, e_ptr)) {
    return;
  }
  if (e_ptr == nullptr) {
    blit();
    return;
  }
  const std::size_t n = KeptSpan::nbr_px(span);
  KeptSpan::keep(use_buf(buf), buf_w(buf), span, e_ptr->_pix_arr.data(), e_ptr->_pix_arr.data() + n, blit);
}

}  // namespace direzi
