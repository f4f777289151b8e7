#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Rect.h"

#include <bit>
#include <cstdint>

namespace direzi {

// The buffer pixels of a span (x1 .. x2 - 1, y1 .. y2 - 1, inside a buffer of rows of buf_w
// pixels) that a blit may change, kept as they were before it and after it in two blocks of
// span pixels, row after row: the same blit, drawn again over pixels equal to the block before,
// leaves the block after. The memos of the blits (BlitMemo, RotatedBlitMemo) keep them.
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

}  // namespace direzi
