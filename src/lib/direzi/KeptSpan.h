#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Rect.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace direzi {

// The buffer pixels of a span (x1 .. x2 - 1, y1 .. y2 - 1, inside a buffer of rows of buf_w
// pixels) that a blit may change, kept as they were before it and after it in two blocks of
// span pixels, row after row: the same blit, drawn again over pixels equal to the block before,
// leaves the block after. The memos of the blits (BlitMemo) and of the knobs keep them.
class KeptSpan {
public:
  // Puts the block after back when the span's pixels are those of the block before.
  static bool put_back(AlphaRGB* buf_ptr, int buf_w, const Rect& span, const AlphaRGB* before_ptr,
                       const AlphaRGB* after_ptr);

  // Keeps the span's pixels into the block before, draws (blit()), keeps them into the block after.
  template <class F>
  static void keep(AlphaRGB* buf_ptr, int buf_w, const Rect& span, AlphaRGB* before_ptr, AlphaRGB* after_ptr,
                   F blit) {
    read(buf_ptr, buf_w, span, before_ptr);
    blit();
    read(buf_ptr, buf_w, span, after_ptr);
  }

  static std::size_t nbr_px(const Rect& span) { return std::size_t(span.get_w()) * std::size_t(span.get_h()); }
  // A float argument of a blit as its bits: the same bits, the same blit.
  static std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

private:
  static void read(const AlphaRGB* buf_ptr, int buf_w, const Rect& span, AlphaRGB* out_ptr);
};

// The last N calls of a drawing that a memo knows (a whole knob's), each with
// its span and its kept pixels (KeptSpan) in blocks of the same room made at once, so that a
// drawing with new arguments makes no new blocks. The span follows from the call alone: an
// entry of the same call gives it, only a call no entry knows works it out.
template <class Call, int N>
class KeptCalls {
public:
  // Blocks of at least that many pixels for each entry; larger ones than the present forget
  // what the entries knew.
  void reserve(std::size_t room) {
    if (room > _room) {
      _room = room;
      _pix_arr.assign(2 * std::size_t(N) * _room, AlphaRGB());
      clear();
    }
  }
  // Puts back the pixels the call left the last time it was drawn over the same ones; else
  // draws it (blit(), which may change the buffer's pixels inside the call's span alone, from
  // span_fnc()) and keeps them. A span empty or larger than the room is drawn as it is.
  template <class S, class F>
  void draw(const Call& call, AlphaRGB* buf_ptr, int buf_w, S span_fnc, F blit) {
    int k = -1;
    for (int i = 0; i < N; ++i) {
      const Entry& e = _entry_arr[std::size_t(i)];
      if (e._valid_flag && e._call == call) {
        if (KeptSpan::put_back(buf_ptr, buf_w, e._span, use_block(i, false), use_block(i, true))) {
          return;
        }
        k = i;
        break;
      }
    }
    const Rect span = k >= 0 ? _entry_arr[std::size_t(k)]._span : span_fnc();
    if (span._x2 <= span._x1 || span._y2 <= span._y1 || KeptSpan::nbr_px(span) > _room) {
      blit();
      return;
    }
    if (k < 0) {
      k = _next_entry;
      _next_entry = (_next_entry + 1) % N;
    }
    Entry& e = _entry_arr[std::size_t(k)];
    KeptSpan::keep(buf_ptr, buf_w, span, use_block(k, false), use_block(k, true), blit);
    e._call = call;
    e._span = span;
    e._valid_flag = true;
  }
  void clear() {
    for (Entry& e : _entry_arr) {
      e._valid_flag = false;
    }
  }

private:
  class Entry {
  public:
    Call _call;
    Rect _span;
    bool _valid_flag = false;
  };

  // The pixels before and after of entry k: 2 k and 2 k + 1 times _room pixels on.
  AlphaRGB* use_block(int k, bool after_flag) {
    return _pix_arr.data() + (2 * std::size_t(k) + (after_flag ? 1 : 0)) * _room;
  }

  std::array<Entry, N> _entry_arr;
  int _next_entry = 0;
  std::vector<AlphaRGB> _pix_arr;
  std::size_t _room = 0;
};

}  // namespace direzi
