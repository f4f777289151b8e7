#pragma once
// The per-pixel rules shared by the four pixel-data kinds, written once over a source that
// gives each picture pixel's colour and alpha. Internal to the pixel-data implementations.

#include "basic/RoundInt.h"
#include "direzi/AlphaRGB.h"
#include "direzi/AlphaRuns.h"
#include "direzi/PicDataInterface.h"
#include "direzi/RenderingBufferInterface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <emmintrin.h>

namespace direzi::pic_ops {

// Four pixels of the 8-bit alpha kind as one little-endian word (index bytes even, alpha
// bytes odd), and their alphas in 32-bit lanes.
constexpr std::uint64_t A8_WORD4_ALPHAS = 0xFF00FF00FF00FF00u;
inline std::uint64_t a8_word4(const AlphaP* p) {
  static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
  std::uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}
[[gnu::always_inline]] inline __m128i a8_alphas4(std::uint64_t q) {
  return _mm_unpacklo_epi16(_mm_srli_epi16(_mm_cvtsi64_si128(std::int64_t(q)), 8), _mm_setzero_si128());
}

// Sources: colour (a whole word) and alpha of pixel i, the alphas of pixels i .. i + 3 in 32-bit
// lanes, whether the alpha takes part in the blends, and the kind's own blit rule (defined
// below).
class Src24 {
public:
  static constexpr bool HAS_ALPHA = false;
  const AlphaRGB* _pix_ptr;
  const AlphaRGB& color(std::int64_t i) const { return _pix_ptr[i]; }
  int alpha(std::int64_t) const { return 255; }
  __m128i alphas4(std::int64_t) const { return _mm_set1_epi32(255); }
};

class Src8 {
public:
  static constexpr bool HAS_ALPHA = false;
  const unsigned char* _idx_ptr;
  const AlphaRGB* _pal_ptr;
  const AlphaRGB& color(std::int64_t i) const { return _pal_ptr[_idx_ptr[i]]; }
  int alpha(std::int64_t) const { return 255; }
  __m128i alphas4(std::int64_t) const { return _mm_set1_epi32(255); }
};

class SrcA24 {
public:
  static constexpr bool HAS_ALPHA = true;
  const AlphaRGB* _pix_ptr;
  const AlphaRGB& color(std::int64_t i) const { return _pix_ptr[i]; }
  int alpha(std::int64_t i) const { return _pix_ptr[i]._a; }
  __m128i alphas4(std::int64_t i) const {
    return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(_pix_ptr + i)), 24);
  }
  // The alpha byte of pixel 0, those of the others ALPHA_STEP bytes apart.
  static constexpr int ALPHA_STEP = sizeof(AlphaRGB);
  const std::uint8_t* alpha_bytes() const { return &_pix_ptr->_a; }
};

class SrcA8 {
public:
  static constexpr bool HAS_ALPHA = true;
  const AlphaP* _pix_ptr;
  const AlphaRGB* _pal_ptr;
  const AlphaRGB& color(std::int64_t i) const { return _pal_ptr[_pix_ptr[i]._index]; }
  int alpha(std::int64_t i) const { return _pix_ptr[i]._alpha; }
  __m128i alphas4(std::int64_t i) const { return a8_alphas4(a8_word4(_pix_ptr + i)); }
  static constexpr int ALPHA_STEP = sizeof(AlphaP);
  const std::uint8_t* alpha_bytes() const { return &_pix_ptr->_alpha; }
};

// A block already clipped (cv), row by row: fnc(source index, buffer pixels, width) for each of
// its rows.
template <class F>
void for_clipped_rows(const PicDataInterface::ClippingVar& cv, RenderingBufferInterface& rend_buf, F fnc) {
  std::int64_t s = cv._src_idx;
  AlphaRGB* b_ptr = rend_buf.get_data_ptr() + cv._buf_idx;
  for (int y = 0; y < cv._h; ++y) {
    fnc(s, b_ptr, cv._w);
    s += cv._w + cv._src_skip;
    b_ptr += cv._w + cv._buf_skip;
  }
}

// The clipped block of a blit, row by row: fnc(source index, buffer pixels, width) for each of
// its rows.
template <class F>
void for_rows(const PicDataInterface& data, const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip,
              F fnc) {
  PicDataInterface::ClippingVar cv(dest, src_clip, data.get_size()._x, rend_buf.get_size(), rend_buf.get_stride());
  if (PicDataInterface::clip(cv)) {
    for_clipped_rows(cv, rend_buf, fnc);
  }
}

// The buffer pixels a blit may change (the clipped block), empty when it changes none.
inline Rect blit_span(const PicDataInterface& data, const Rect& dest, RenderingBufferInterface& rend_buf,
                      const Rect& src_clip) {
  PicDataInterface::ClippingVar cv(dest, src_clip, data.get_size()._x, rend_buf.get_size(), rend_buf.get_stride());
  if (!PicDataInterface::clip(cv)) {
    return Rect(0, 0, 0, 0);
  }
  const int bw = rend_buf.get_stride();
  const int x = int(cv._buf_idx % bw);
  const int y = int(cv._buf_idx / bw);
  return Rect(x, y, x + cv._w, y + cv._h);
}

// Walks the clipped block: fnc(source index, buffer pixel).
template <class F>
void walk(const PicDataInterface& data, const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip,
          F fnc) {
  for_rows(data, dest, rend_buf, src_clip, [&](std::int64_t s, AlphaRGB* b_ptr, int w) {
    for (int x = 0; x < w; ++x) {
      fnc(s + x, b_ptr[x]);
    }
  });
}

inline std::uint8_t mul_ch(int d, int s) { return std::uint8_t((d * s) >> 8); }
inline std::uint8_t add_ch(int d, int s) { return std::uint8_t(std::min(d + s, 255)); }

// d moved toward the result r of an opaque rule by a / 256.
inline std::uint8_t toward(int d, int r, int a) { return std::uint8_t(d + ((a * (r - d)) >> 8)); }

// The blit rules of the four kinds.

inline void blit_rule(const PicDataInterface& data, const Src24& src, const Rect& dest, RenderingBufferInterface& rb,
                      const Rect& clip) {
  // Whole rows of words. Rows that follow one another with no gap both in the picture and in
  // the buffer (a background as wide as the window, say) are one block, copied at once.
  PicDataInterface::ClippingVar cv(dest, clip, data.get_size()._x, rb.get_size(), rb.get_stride());
  if (!PicDataInterface::clip(cv)) {
    return;
  }
  if (cv._src_skip == 0 && cv._buf_skip == 0) {
    std::memcpy(rb.get_data_ptr() + cv._buf_idx, src._pix_ptr + cv._src_idx,
                sizeof(AlphaRGB) * std::size_t(cv._w) * std::size_t(cv._h));
    return;
  }
  for_clipped_rows(cv, rb, [&](std::int64_t s, AlphaRGB* d_ptr, int w) {
    std::memcpy(d_ptr, src._pix_ptr + s, sizeof(*d_ptr) * std::size_t(w));
  });
}

// A row of n opaque palette pixels: each takes its palette word whole, four a step (plain word
// copies: cheaper than gathering four words into a vector). idx(x): the index of pixel x.
template <class Idx>
void copy_palette_row(AlphaRGB* d_ptr, const AlphaRGB* pal_ptr, int n, Idx idx) {
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    d_ptr[x] = pal_ptr[idx(x)];
    d_ptr[x + 1] = pal_ptr[idx(x + 1)];
    d_ptr[x + 2] = pal_ptr[idx(x + 2)];
    d_ptr[x + 3] = pal_ptr[idx(x + 3)];
  }
  for (; x < n; ++x) {
    d_ptr[x] = pal_ptr[idx(x)];
  }
}

inline void blit_rule(const PicDataInterface& data, const Src8& src, const Rect& dest, RenderingBufferInterface& rb,
                      const Rect& clip) {
  for_rows(data, dest, rb, clip, [&](std::int64_t s, AlphaRGB* d_ptr, int w) {
    const unsigned char* idx_ptr = src._idx_ptr + s;
    copy_palette_row(d_ptr, src._pal_ptr, w, [idx_ptr](int x) { return idx_ptr[x]; });
  });
}

// Alpha 0 leaves the pixel, 255 copies the word; in between the 24-bit kind weighs the source
// by a and the buffer by 255 - a, the 8-bit kind moves the buffer toward the source by a / 256.
inline void blend_a24(AlphaRGB& d, const AlphaRGB& s) {
  const int a = s._a;
  if (a == 255) {
    d = s;
  } else if (a != 0) {
    d._b = std::uint8_t((s._b * a + d._b * (255 - a)) >> 8);
    d._g = std::uint8_t((s._g * a + d._g * (255 - a)) >> 8);
    d._r = std::uint8_t((s._r * a + d._r * (255 - a)) >> 8);
  }
}

// Four pixels S of the 24-bit alpha kind blended over the buffer's D, none of them passed
// over: weighed by the scalar rule's own arithmetic in 16-bit lanes (a product of two bytes fits
// a lane) that hold each word's even bytes (blue, red) and, shifted down, its odd ones (green,
// alpha), so that no byte is unpacked. A transparent pixel's colour weighs 0 against its
// buffer's 256 and an opaque one's 256 against 0: the sums give their buffer's or their own
// bytes as they stand, with no choice of words after. The alpha byte is the buffer's, 255 where
// the pixel is opaque (OPAQUE, CLEAR: all ones in the lanes of those pixels).
[[gnu::always_inline]] inline __m128i blend4_a24(__m128i s, __m128i d, __m128i opaque, __m128i clear) {
  const __m128i even = _mm_set1_epi32(0x00FF00FF);
  const __m128i s_odd = _mm_srli_epi16(s, 8);
  const __m128i d_odd = _mm_srli_epi16(d, 8);
  // Each pixel's alpha in both 16-bit halves of its lane, one more where it is 255; 255 less it,
  // one more where it is 0.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_odd, 0xF5), 0xF5);
  const __m128i wa = _mm_sub_epi16(a, opaque);
  const __m128i wd = _mm_sub_epi16(_mm_xor_si128(a, even), clear);
  const __m128i r_even = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, even), wa), _mm_mullo_epi16(_mm_and_si128(d, even), wd)), 8);
  // The odd bytes' results are the high bytes of their sums: green's is kept, alpha's set apart.
  const __m128i r_odd = _mm_add_epi16(_mm_mullo_epi16(s_odd, wa), _mm_mullo_epi16(d_odd, wd));
  const __m128i alpha = _mm_and_si128(_mm_or_si128(d, opaque), _mm_set1_epi32(std::int32_t(0xFF000000u)));
  return _mm_or_si128(_mm_or_si128(r_even, _mm_and_si128(r_odd, _mm_set1_epi32(0x0000FF00))), alpha);
}

// Blends a row of n pixels of the 24-bit alpha kind over the buffer, four at a time: a group of
// four opaque pixels is stored whole, four transparent ones leave the buffer, a mixed group is
// blended by blend4_a24. A row of at least four whose last two or three pixels are left over
// ends with the group of its last four, blended from the buffer's words as they were before the
// row (the pixels it shares with the group before it come out the same); one pixel left over
// takes the scalar rule.
inline void blend_row_a24(AlphaRGB* d_ptr, const AlphaRGB* s_ptr, int n) {
  const __m128i alpha_mask = _mm_set1_epi32(std::int32_t(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const auto load = [](const AlphaRGB* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  // The group from x: whether it changes the buffer, and if so the words to store.
  const auto group = [&](int x, __m128i& out) {
    const __m128i s = load(s_ptr + x);
    const __m128i sa = _mm_and_si128(s, alpha_mask);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) {
      return false;
    }
    const __m128i opaque = _mm_cmpeq_epi32(sa, alpha_mask);
    out = _mm_movemask_epi8(opaque) == 0xFFFF ? s : blend4_a24(s, load(d_ptr + x), opaque, clear);
    return true;
  };
  const int left = n & 3;
  const bool last_group = n >= 4 && left >= 2;
  __m128i last = zero;
  const bool last_stored = last_group && group(n - 4, last);
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i out;
    if (group(x, out)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d_ptr + x), out);
    }
  }
  if (last_group) {
    if (last_stored) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d_ptr + n - 4), last);
    }
    return;
  }
  for (; x < n; ++x) {
    blend_a24(d_ptr[x], s_ptr[x]);
  }
}

inline void blit_rule(const PicDataInterface& data, const SrcA24& src, const Rect& dest, RenderingBufferInterface& rb,
                      const Rect& clip) {
  for_rows(data, dest, rb, clip,
           [&](std::int64_t s, AlphaRGB* d_ptr, int w) { blend_row_a24(d_ptr, src._pix_ptr + s, w); });
}

// Four pixels D moved toward the colours C by the weights WB (0 .. 255, one byte per channel;
// a weight of 0 keeps the byte): toward's d + ((w (c - d)) >> 8) taken as
// (d (256 - w) + c w) >> 8, the same number, whose products and sum all fit unsigned 16-bit lanes.
[[gnu::always_inline]] inline __m128i toward_x4(__m128i d, __m128i c, __m128i wb) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k256 = _mm_set1_epi16(256);
  const auto half = [&](__m128i d16, __m128i c16, __m128i w16) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(k256, w16)), _mm_mullo_epi16(c16, w16)), 8);
  };
  const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(wb, zero));
  const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(wb, zero));
  return _mm_packus_epi16(lo, hi);
}

// Four weights 0 .. 255 in 32-bit lanes as the colour bytes' weights of toward_x4 (alpha byte 0).
[[gnu::always_inline]] inline __m128i colour_weights(__m128i w32) {
  return _mm_or_si128(_mm_or_si128(w32, _mm_slli_epi32(w32, 8)), _mm_slli_epi32(w32, 16));
}

// The 8-bit alpha kind's blit of one pixel: alpha 255 copies the palette word, 0 leaves the
// pixel, in between its colour moves toward the palette colour by a / 256.
inline void blend_a8(AlphaRGB& d, const AlphaRGB& s, int a) {
  if (a == 255) {
    d = s;
  } else if (a != 0) {
    d._b = toward(d._b, s._b, a);
    d._g = toward(d._g, s._g, a);
    d._r = toward(d._r, s._r, a);
  }
}

// A row of n pixels of the 8-bit alpha kind, four at a time: four transparent ones leave the
// buffer, four opaque ones store their palette words, a mixed group moves toward its colours
// (toward_x4) and then takes the opaque pixels' words. Eight transparent pixels are passed over
// with one test.
inline void blend_row_a8(AlphaRGB* d_ptr, const AlphaP* s_ptr, const AlphaRGB* pal_ptr, int n) {
  const auto word = [&](int x) {
    std::int32_t v;
    std::memcpy(&v, &pal_ptr[s_ptr[x]._index], sizeof(v));
    return v;
  };
  // The four pixels from x, Q their word.
  const auto group = [&](int x, std::uint64_t q) {
    const std::uint64_t qa = q & A8_WORD4_ALPHAS;
    if (qa == 0) {
      return;
    }
    const __m128i c = _mm_setr_epi32(word(x), word(x + 1), word(x + 2), word(x + 3));
    __m128i* d_vec = reinterpret_cast<__m128i*>(d_ptr + x);
    if (qa == A8_WORD4_ALPHAS) {
      _mm_storeu_si128(d_vec, c);
      return;
    }
    const __m128i av = a8_alphas4(q);
    const __m128i opaque = _mm_cmpeq_epi32(av, _mm_set1_epi32(255));
    const __m128i r = toward_x4(_mm_loadu_si128(d_vec), c, colour_weights(av));
    _mm_storeu_si128(d_vec, _mm_or_si128(_mm_and_si128(opaque, c), _mm_andnot_si128(opaque, r)));
  };
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const std::uint64_t q0 = a8_word4(s_ptr + x);
    const std::uint64_t q1 = a8_word4(s_ptr + x + 4);
    if (((q0 | q1) & A8_WORD4_ALPHAS) != 0) {
      group(x, q0);
      group(x + 4, q1);
    }
  }
  if (x + 4 <= n) {
    group(x, a8_word4(s_ptr + x));
    x += 4;
  }
  for (; x < n; ++x) {
    blend_a8(d_ptr[x], pal_ptr[s_ptr[x]._index], s_ptr[x]._alpha);
  }
}

inline void blit_rule(const PicDataInterface& data, const SrcA8& src, const Rect& dest, RenderingBufferInterface& rb,
                      const Rect& clip) {
  for_rows(data, dest, rb, clip, [&](std::int64_t s, AlphaRGB* d_ptr, int w) {
    blend_row_a8(d_ptr, src._pix_ptr + s, src._pal_ptr, w);
  });
}

// The alpha kinds' blit over the runs of their picture's rows (AlphaRuns, built over these very
// pixels): transparent runs left, opaque runs copied (the 24-bit kind's words whole), mixed ones
// blended by the row rule; each pixel as blit_rule takes it. A clip that is not inside the
// picture the runs were built for takes blit_rule.
inline void blit_run(AlphaRuns::Kind k, AlphaRGB* d_ptr, const SrcA24& src, std::int64_t s, int n) {
  if (k == AlphaRuns::Kind::OPAQUE) {
    std::memcpy(d_ptr, src._pix_ptr + s, sizeof(*d_ptr) * std::size_t(n));
  } else {
    blend_row_a24(d_ptr, src._pix_ptr + s, n);
  }
}
// An opaque run of the 8-bit kind takes its palette words as the row rule stores those of opaque
// pixels, with no look at the alphas.
inline void blit_run(AlphaRuns::Kind k, AlphaRGB* d_ptr, const SrcA8& src, std::int64_t s, int n) {
  if (k == AlphaRuns::Kind::OPAQUE) {
    const AlphaP* s_ptr = src._pix_ptr + s;
    copy_palette_row(d_ptr, src._pal_ptr, n, [s_ptr](int x) { return s_ptr[x]._index; });
  } else {
    blend_row_a8(d_ptr, src._pix_ptr + s, src._pal_ptr, n);
  }
}

template <class Src>
void blit_by_runs(const PicDataInterface& data, const Src& src, const AlphaRuns& runs, const Rect& dest,
                  RenderingBufferInterface& rb, const Rect& clip) {
  const int src_w = data.get_size()._x;
  if (clip._x1 < 0 || clip._y1 < 0 || clip._x2 > runs.get_w() || clip._y2 > runs.get_h() || src_w != runs.get_w()) {
    blit_rule(data, src, dest, rb, clip);
    return;
  }
  PicDataInterface::ClippingVar cv(dest, clip, src_w, rb.get_size(), rb.get_stride());
  if (!PicDataInterface::clip(cv)) {
    return;
  }
  const int y0 = int(cv._src_idx / src_w);
  const int x0 = int(cv._src_idx - std::int64_t(y0) * src_w);
  const int x1 = x0 + cv._w;
  std::int64_t s = cv._src_idx;
  AlphaRGB* b_ptr = rb.get_data_ptr() + cv._buf_idx;
  for (int y = y0; y < y0 + cv._h; ++y) {
    runs.for_runs(y, x0, x1, [&](AlphaRuns::Kind k, int xb, int xe) {
      if (k != AlphaRuns::Kind::CLEAR) {
        blit_run(k, b_ptr + (xb - x0), src, s + (xb - x0), xe - xb);
      }
    });
    s += src_w;
    b_ptr += cv._buf_stride;
  }
}

// Multiply and add of one pixel: a pixel of alpha 255 (every pixel of the opaque kinds) takes
// the opaque rule ch, channel by channel, others move toward its result by a / 256.
template <class Src, class Ch>
void mix_one(const Src& src, std::int64_t i, AlphaRGB& d, Ch ch) {
  const int a = src.alpha(i);
  const AlphaRGB& s = src.color(i);
  if (a == 255) {
    d._b = ch(d._b, s._b);
    d._g = ch(d._g, s._g);
    d._r = ch(d._r, s._r);
  } else if (a != 0) {
    d._b = toward(d._b, ch(d._b, s._b), a);
    d._g = toward(d._g, ch(d._g, s._g), a);
    d._r = toward(d._r, ch(d._r, s._r), a);
  }
}

template <class Src>
void add_one(const Src& src, std::int64_t i, AlphaRGB& d) {
  mix_one(src, i, d, add_ch);
}

template <class Src>
void multiply_all(const PicDataInterface& data, const Src& src, const Rect& dest, RenderingBufferInterface& rb,
                  const Rect& clip) {
  walk(data, dest, rb, clip, [&](std::int64_t i, AlphaRGB& d) { mix_one(src, i, d, mul_ch); });
}

// Four pixels a step: the sum saturated by bytes, the pixels in between moved toward it in
// 16-bit lanes (the sum is never below the buffer, so a times their difference fits a lane),
// the buffer's alpha byte kept.
template <class Src>
void add_all(const PicDataInterface& data, const Src& src, const Rect& dest, RenderingBufferInterface& rb,
             const Rect& clip) {
  for_rows(data, dest, rb, clip, [&](std::int64_t s, AlphaRGB* d_ptr, int w) {
    const __m128i alpha_mask = _mm_set1_epi32(std::int32_t(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const auto word = [](const AlphaRGB& p) {
      std::int32_t v;
      std::memcpy(&v, &p, sizeof(v));
      return v;
    };
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      const std::int64_t i = s + x;
      const __m128i av = src.alphas4(i);
      const __m128i clear = _mm_cmpeq_epi32(av, zero);
      if (_mm_movemask_epi8(clear) == 0xFFFF) {
        continue;
      }
      const __m128i sv = _mm_set_epi32(word(src.color(i + 3)), word(src.color(i + 2)), word(src.color(i + 1)),
                                       word(src.color(i)));
      __m128i* d_vec = reinterpret_cast<__m128i*>(d_ptr + x);
      const __m128i dv = _mm_loadu_si128(d_vec);
      const __m128i sum = _mm_adds_epu8(dv, sv);
      const __m128i opaque = _mm_cmpeq_epi32(av, _mm_set1_epi32(255));
      if (_mm_movemask_epi8(opaque) == 0xFFFF) {
        // Four opaque pixels take the sum itself.
        _mm_storeu_si128(d_vec, _mm_or_si128(_mm_andnot_si128(alpha_mask, sum), _mm_and_si128(alpha_mask, dv)));
        continue;
      }
      // Pixel j's alpha twice in 32-bit lane j, then (unpacked by 32 bits) in its four channels' lanes.
      const __m128i a_pairs = _mm_unpacklo_epi16(_mm_packs_epi32(av, av), _mm_packs_epi32(av, av));
      const auto toward4 = [&](__m128i d16, __m128i r16, __m128i a16) {
        return _mm_add_epi16(d16, _mm_srli_epi16(_mm_mullo_epi16(a16, _mm_sub_epi16(r16, d16)), 8));
      };
      const __m128i lo = toward4(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sum, zero),
                                 _mm_unpacklo_epi32(a_pairs, a_pairs));
      const __m128i hi = toward4(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sum, zero),
                                 _mm_unpackhi_epi32(a_pairs, a_pairs));
      __m128i r = _mm_or_si128(_mm_and_si128(opaque, sum), _mm_andnot_si128(opaque, _mm_packus_epi16(lo, hi)));
      r = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, r));
      _mm_storeu_si128(d_vec, _mm_or_si128(_mm_andnot_si128(alpha_mask, r), _mm_and_si128(alpha_mask, dv)));
    }
    for (; x < w; ++x) {
      add_one(src, s + x, d_ptr[x]);
    }
  });
}

// copy, accumulate and interpolate over every pixel. with_alpha: the alpha byte takes part.
template <class Src>
void copy_all(const PicDataInterface& data, const Src& src, AlphaRGB* out_ptr, bool with_alpha) {
  const std::int64_t n = std::int64_t(data.get_size()._x) * data.get_size()._y;
  for (std::int64_t i = 0; i < n; ++i) {
    const AlphaRGB& s = src.color(i);
    out_ptr[i]._b = s._b;
    out_ptr[i]._g = s._g;
    out_ptr[i]._r = s._r;
    if (with_alpha) {
      out_ptr[i]._a = std::uint8_t(src.alpha(i));
    }
  }
}

template <class Src>
void accumulate_all(const PicDataInterface& data, const Src& src, AlphaRGBInt* out_ptr, bool with_alpha) {
  const std::int64_t n = std::int64_t(data.get_size()._x) * data.get_size()._y;
  for (std::int64_t i = 0; i < n; ++i) {
    const AlphaRGB& s = src.color(i);
    if (with_alpha) {
      out_ptr[i]._a += src.alpha(i);
    }
    out_ptr[i]._r += s._r;
    out_ptr[i]._g += s._g;
    out_ptr[i]._b += s._b;
  }
}

inline std::uint8_t lerp_ch(int p, int q, int t) { return std::uint8_t(p + ((t * (q - p)) >> 8)); }

// T = floor(t * 255); t outside 0..1 is brought back into it, a t that is not a number writes
// nothing. The caller has checked that the other data has at least as many pixels.
template <class Src>
void interpolate_all(const PicDataInterface& data, const Src& p_src, const Src& q_src, AlphaRGB* out_ptr, float t,
                     bool with_alpha) {
  if (std::isnan(t)) {
    return;
  }
  const int tt = int(std::floor(std::clamp(t, 0.0f, 1.0f) * 255));
  const std::int64_t n = std::int64_t(data.get_size()._x) * data.get_size()._y;
  std::int64_t i = 0;
  if constexpr (std::is_same_v<Src, Src24> || std::is_same_v<Src, SrcA24>) {
    // The 24-bit kinds four pixels a step: lerp_ch is toward, every byte weighed by T (the
    // alpha byte too, or the output's own kept).
    const __m128i wb = _mm_set1_epi8(char(tt));
    const __m128i alpha_mask = _mm_set1_epi32(std::int32_t(0xFF000000u));
    const auto load = [](const AlphaRGB* ptr) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(ptr)); };
    for (; i + 4 <= n; i += 4) {
      __m128i r = toward_x4(load(p_src._pix_ptr + i), load(q_src._pix_ptr + i), wb);
      auto* out_vec = reinterpret_cast<__m128i*>(out_ptr + i);
      if (!with_alpha) {
        r = _mm_or_si128(_mm_andnot_si128(alpha_mask, r), _mm_and_si128(alpha_mask, _mm_loadu_si128(out_vec)));
      }
      _mm_storeu_si128(out_vec, r);
    }
  }
  for (; i < n; ++i) {
    const AlphaRGB& p = p_src.color(i);
    const AlphaRGB& q = q_src.color(i);
    out_ptr[i]._b = lerp_ch(p._b, q._b, tt);
    out_ptr[i]._g = lerp_ch(p._g, q._g, tt);
    out_ptr[i]._r = lerp_ch(p._r, q._r, tt);
    if (with_alpha) {
      out_ptr[i]._a = lerp_ch(p_src.alpha(i), q_src.alpha(i), tt);
    }
  }
}

inline bool has_enough_pixels(const PicDataInterface& data, const PicDataInterface& other) {
  return std::int64_t(other.get_size()._x) * other.get_size()._y >= std::int64_t(data.get_size()._x) * data.get_size()._y;
}

// Alpha 0..1 as the weight of 1.0 = 256; the caller rounds. NaN gives -1: nothing drawn.
inline float clamp_alpha(float alpha) { return std::isnan(alpha) ? -1.0f : std::clamp(alpha, 0.0f, 1.0f); }

// One buffer pixel d from up to four counted neighbours: index and weight (w x own alpha).
class Acc {
public:
  void add(const AlphaRGB& c, const AlphaRGB& d, int w) {
    _b += (int(c._b) - d._b) * w;
    _g += (int(c._g) - d._g) * w;
    _r += (int(c._r) - d._r) * w;
  }
  void store(AlphaRGB& d) const {
    d._b = std::uint8_t(d._b + (_b >> 16));
    d._g = std::uint8_t(d._g + (_g >> 16));
    d._r = std::uint8_t(d._r + (_r >> 16));
  }

private:
  int _b = 0;
  int _g = 0;
  int _r = 0;
};

// One buffer pixel from the four neighbours of source pixel s (itself, right, below, below
// right), each with its weight times its own alpha; a neighbour that does not count (left or
// right column, upper or lower row outside the clip) weighs 0 and is never read.
template <class Src>
void mix4(const Src& src, std::int64_t src_w, AlphaRGB& d, std::int64_t s, int w00, int w10, int w01, int w11,
          bool left_ok, bool right_ok, bool top_ok, bool bot_ok) {
  Acc acc;
  if (left_ok && top_ok) {
    acc.add(src.color(s), d, w00 * src.alpha(s));
  }
  if (right_ok && top_ok) {
    acc.add(src.color(s + 1), d, w10 * src.alpha(s + 1));
  }
  if (left_ok && bot_ok) {
    acc.add(src.color(s + src_w), d, w01 * src.alpha(s + src_w));
  }
  if (right_ok && bot_ok) {
    acc.add(src.color(s + src_w + 1), d, w11 * src.alpha(s + src_w + 1));
  }
  acc.store(d);
}

// mix4 with all four neighbours counting, in SSE2 with the same integer sums: each weight
// (at most 256 x 255) is taken as its two bytes, whose products with the colour differences
// fit 16-bit lanes, and the two pairs of neighbours of each channel are summed by madd. C4
// holds the neighbours' colour words and WA their weights (32 bits each): itself, right,
// below, below right.
[[gnu::always_inline]] inline void mix4_inside_words(__m128i c4, AlphaRGB& d, __m128i wa) {
  std::int32_t d_word;
  std::memcpy(&d_word, &d, sizeof(d_word));
  const __m128i zero = _mm_setzero_si128();
  const __m128i dv = _mm_cvtsi32_si128(d_word);
  // Rows 0 and 1 of the neighbours, channel by channel: b0 b1 g0 g1 r0 r1 a0 a1 (16 bits each).
  const __m128i row0 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(c4, _mm_srli_si128(c4, 4)), zero);
  const __m128i row1 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_srli_si128(c4, 8), _mm_srli_si128(c4, 12)), zero);
  const __m128i d16 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(dv, dv), zero);
  const __m128i diff0 = _mm_sub_epi16(row0, d16);
  const __m128i diff1 = _mm_sub_epi16(row1, d16);
  // The weights' low and high bytes as 16-bit pairs: (w00, w10) in word 0, (w01, w11) in word 1.
  const __m128i lo_w = _mm_packs_epi32(_mm_and_si128(wa, _mm_set1_epi32(0xFF)), zero);
  const __m128i hi_w = _mm_packs_epi32(_mm_srli_epi32(wa, 8), zero);
  const __m128i lo = _mm_add_epi32(_mm_madd_epi16(diff0, _mm_shuffle_epi32(lo_w, 0x00)),
                                   _mm_madd_epi16(diff1, _mm_shuffle_epi32(lo_w, 0x55)));
  const __m128i hi = _mm_add_epi32(_mm_madd_epi16(diff0, _mm_shuffle_epi32(hi_w, 0x00)),
                                   _mm_madd_epi16(diff1, _mm_shuffle_epi32(hi_w, 0x55)));
  const __m128i sum = _mm_add_epi32(lo, _mm_slli_epi32(hi, 8));
  // d + (sum >> 16) lies in 0..255 (the weights add up to less than 65536).
  const __m128i r32 = _mm_add_epi32(_mm_srai_epi32(sum, 16), _mm_unpacklo_epi16(_mm_unpacklo_epi8(dv, zero), zero));
  const __m128i r8 = _mm_packus_epi16(_mm_packs_epi32(r32, r32), zero);
  // The colour bytes stored as one word, the pixel's own alpha byte kept.
  const auto out =
      (std::uint32_t(_mm_cvtsi128_si32(r8)) & 0x00FFFFFFu) | (std::uint32_t(d_word) & 0xFF000000u);
  std::memcpy(static_cast<void*>(&d), &out, sizeof(out));
}

template <class Src>
[[gnu::always_inline]] inline void mix4_inside(const Src& src, std::int64_t src_w, AlphaRGB& d, std::int64_t s,
                                               int w00, int w10, int w01, int w11) {
  const auto word = [](const AlphaRGB& p) {
    std::int32_t w;
    std::memcpy(&w, &p, sizeof(w));
    return w;
  };
  const __m128i c4 = _mm_setr_epi32(word(src.color(s)), word(src.color(s + 1)), word(src.color(s + src_w)),
                                    word(src.color(s + src_w + 1)));
  mix4_inside_words(c4, d, _mm_setr_epi32(w00, w10, w01, w11));
}

// mix_a24_x4 of four pixels whose sixteen neighbours are all opaque and whose four weights each
// add up to 256: every W is 255 w, so with X = sum of c w (at most 255 x 256) each channel's
// d + ((sum of (c - d) 255 w) >> 16) is (256 d + 255 X) >> 16 = (256 T - X) >> 16 with
// T = d + X (under 65536), which is (T >> 8) less one where (T & 255) << 8 < X. Everything fits
// unsigned 16-bit lanes: each pixel's word as its even bytes (blue, red) and its odd ones (green,
// alpha) in the halves of its 32-bit lane. The buffer's alpha byte is kept.
[[gnu::always_inline]] inline void mix_opaque_a24_x4(const __m128i (&n)[4], const __m128i (&wq)[4], AlphaRGB* d_ptr) {
  const __m128i even = _mm_set1_epi32(0x00FF00FF);
  const __m128i zero = _mm_setzero_si128();
  __m128i x_even = zero;
  __m128i x_odd = zero;
  for (int q = 0; q < 4; ++q) {
    const __m128i w = _mm_or_si128(wq[q], _mm_slli_epi32(wq[q], 16));
    x_even = _mm_add_epi16(x_even, _mm_mullo_epi16(_mm_and_si128(n[q], even), w));
    x_odd = _mm_add_epi16(x_odd, _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(n[q], 8), even), w));
  }
  auto* d_vec = reinterpret_cast<__m128i*>(d_ptr);
  const __m128i d = _mm_loadu_si128(d_vec);
  const auto finish = [&](__m128i x, __m128i d16) {
    const __m128i t = _mm_add_epi16(d16, x);
    // All ones where X <= (T & 255) << 8: nothing to take away.
    const __m128i keep = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_slli_epi16(t, 8)), zero);
    return _mm_sub_epi16(_mm_sub_epi16(_mm_srli_epi16(t, 8), keep), _mm_set1_epi16(1));
  };
  const __m128i r_even = finish(x_even, _mm_and_si128(d, even));
  const __m128i r_odd = finish(x_odd, _mm_and_si128(_mm_srli_epi32(d, 8), even));
  const __m128i out = _mm_or_si128(_mm_or_si128(r_even, _mm_and_si128(_mm_slli_epi32(r_odd, 8), _mm_set1_epi32(0xFF00))),
                                   _mm_and_si128(d, _mm_set1_epi32(std::int32_t(0xFF000000u))));
  _mm_storeu_si128(d_vec, out);
}

// Four pixels of the 24-bit alpha kind from their neighbours' words N (lane j: pixel j's own,
// right, lower and lower right neighbour) and bilinear weights WQ (lane j: pixel j's weight of
// that neighbour, global weight included, 0 .. 256, adding up to at most 256): each channel
// takes d + ((sum of (c - d) W) >> 16) with W = w times the neighbour's alpha, the neighbour
// sums' own number, in whole 32-bit numbers. Pixel by pixel, the neighbours go in pairs into
// 16-bit lanes, (c - d) of both beside each other per channel, and madd sums each pair's
// products. A weight W (at most 256 x 255) may not fit a signed lane, W - 32768 always does:
// the sum is taken as sum of (c - d)(W - 32768) plus 32768 times the sum of (c - d), the same
// whole number (every term under 2^24 in size). Sixteen transparent neighbours leave the pixels.
// With NQ = 1 each pixel takes one neighbour alone, paired with itself: W halved into two weights
// that fit a signed lane, W >> 1 and the rest.
// WHOLE: every pixel's four weights add up to 256 (a global weight of 1), when sixteen opaque
// neighbours take the shorter road of mix_opaque_a24_x4.
template <int NQ, bool WHOLE = false>
[[gnu::always_inline]] inline void mix_a24_x4(const __m128i (&n)[NQ], const __m128i (&wq)[NQ], AlphaRGB* d_ptr) {
  static_assert(NQ == 1 || NQ == 4);
  const __m128i alpha_mask = _mm_set1_epi32(std::int32_t(0xFF000000u));
  if constexpr (NQ == 4 && WHOLE) {
    const __m128i all_alpha =
        _mm_and_si128(_mm_and_si128(_mm_and_si128(n[0], n[1]), _mm_and_si128(n[2], n[3])), alpha_mask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(all_alpha, alpha_mask)) == 0xFFFF) {
      mix_opaque_a24_x4(n, wq, d_ptr);
      return;
    }
  }
  __m128i any_alpha = n[0];
  for (int q = 1; q < NQ; ++q) {
    any_alpha = _mm_or_si128(any_alpha, n[q]);
  }
  any_alpha = _mm_and_si128(any_alpha, alpha_mask);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(any_alpha, _mm_setzero_si128())) == 0xFFFF) {
    return;
  }
  constexpr int NP = (NQ + 1) / 2;
  const __m128i zero = _mm_setzero_si128();
  // Per pair: each pixel's two weights (16 bits each, as above), and the two neighbours' bytes
  // side by side (pixels 0 and 1, then 2 and 3).
  __m128i w_pair[NP];
  __m128i c_lo[NP];
  __m128i c_hi[NP];
  if constexpr (NQ == 1) {
    const __m128i w = _mm_mullo_epi16(_mm_srli_epi32(n[0], 24), wq[0]);
    const __m128i half = _mm_srli_epi32(w, 1);
    w_pair[0] = _mm_or_si128(half, _mm_slli_epi32(_mm_sub_epi32(w, half), 16));
    c_lo[0] = _mm_unpacklo_epi8(n[0], n[0]);
    c_hi[0] = _mm_unpackhi_epi8(n[0], n[0]);
  } else {
    const __m128i byte2 = _mm_set1_epi32(0x00FF0000);
    for (int p = 0; p < NP; ++p) {
      const __m128i n0 = n[2 * p];
      const __m128i n1 = n[2 * p + 1];
      const __m128i a_pair = _mm_or_si128(_mm_srli_epi32(n0, 24), _mm_and_si128(_mm_srli_epi32(n1, 8), byte2));
      const __m128i w = _mm_mullo_epi16(a_pair, _mm_or_si128(wq[2 * p], _mm_slli_epi32(wq[2 * p + 1], 16)));
      w_pair[p] = _mm_xor_si128(w, _mm_set1_epi16(std::int16_t(0x8000)));
      c_lo[p] = _mm_unpacklo_epi8(n0, n1);
      c_hi[p] = _mm_unpackhi_epi8(n0, n1);
    }
  }
  auto* d_vec = reinterpret_cast<__m128i*>(d_ptr);
  const __m128i d = _mm_loadu_si128(d_vec);
  const __m128i dd_lo = _mm_unpacklo_epi8(d, d);
  const __m128i dd_hi = _mm_unpackhi_epi8(d, d);
  const __m128i minus_half = _mm_set1_epi16(std::int16_t(-32768));
  // Pixel J's (sum >> 16) per channel, 32 bits each.
  const auto pixel = [&](auto j_const) {
    constexpr int J = decltype(j_const)::value;
    const auto widen = [&](__m128i v) { return J % 2 == 0 ? _mm_unpacklo_epi8(v, zero) : _mm_unpackhi_epi8(v, zero); };
    const __m128i dd = widen(J < 2 ? dd_lo : dd_hi);
    __m128i sum = zero;
    __m128i diff_sum = zero;
    for (int p = 0; p < NP; ++p) {
      const __m128i diff = _mm_sub_epi16(widen(J < 2 ? c_lo[p] : c_hi[p]), dd);
      sum = _mm_add_epi32(sum, _mm_madd_epi16(diff, _mm_shuffle_epi32(w_pair[p], J * 0x55)));
      diff_sum = _mm_add_epi16(diff_sum, diff);
    }
    if constexpr (NQ == 1) {
      return _mm_srai_epi32(sum, 16);
    }
    return _mm_srai_epi32(_mm_sub_epi32(sum, _mm_madd_epi16(diff_sum, minus_half)), 16);
  };
  const __m128i lo = _mm_packs_epi32(pixel(std::integral_constant<int, 0>()), pixel(std::integral_constant<int, 1>()));
  const __m128i hi = _mm_packs_epi32(pixel(std::integral_constant<int, 2>()), pixel(std::integral_constant<int, 3>()));
  // d + (sum >> 16) lies in 0 .. 255 (the weights add up to less than 65536); the buffer's own
  // alpha byte kept.
  const __m128i out = _mm_packus_epi16(_mm_add_epi16(lo, _mm_unpacklo_epi8(d, zero)),
                                       _mm_add_epi16(hi, _mm_unpackhi_epi8(d, zero)));
  _mm_storeu_si128(d_vec, _mm_or_si128(_mm_andnot_si128(alpha_mask, out), _mm_and_si128(d, alpha_mask)));
}

// The sub-pixel blit with a global alpha. LANES = false is the plain pixel-by-pixel path; with
// it, the 24-bit alpha kind's rows whose neighbours all lie inside the clip go four pixels a step
// (mix_a24_x4, the same result; at full weight the four weights add up to 256, so sixteen
// opaque neighbours take its shorter road), and so do its rows at a whole-pixel position.
// The sub-pixel blits' clip; false when they draw nothing.
inline bool subpix_clip(const PicDataInterface& data, float x, float y, const Coord2D& size,
                        RenderingBufferInterface& rb, const Rect& clip, PicDataInterface::ClipperSubpix& cs) {
  if (!PicDataInterface::is_position_usable(x) || !PicDataInterface::is_position_usable(y)) {
    return false;
  }
  const Coord2D& buf_size = rb.get_size();
  cs._src_clip = clip;
  cs._x = x;
  cs._y = y;
  cs._w = std::min(size._x, buf_size._x);
  cs._h = std::min(size._y, buf_size._y);
  cs._buf_w = rb.get_stride();
  cs._src_w = data.get_size()._x;
  return PicDataInterface::clip_subpix(cs);
}

// The buffer pixels a sub-pixel blit (blit_subpix_alpha_common) may change, empty when it
// changes none.
inline Rect subpix_span(const PicDataInterface& data, float x, float y, const Coord2D& size,
                        RenderingBufferInterface& rb, const Rect& clip) {
  PicDataInterface::ClipperSubpix cs;
  if (!subpix_clip(data, x, y, size, rb, clip, cs)) {
    return Rect(0, 0, 0, 0);
  }
  const int bx = int(cs._buf_idx % cs._buf_w);
  const int by = int(cs._buf_idx / cs._buf_w);
  return Rect(bx, by, bx + cs._nbr_cols, by + cs._nbr_rows);
}

template <class Src, bool LANES = true>
void blit_subpix_alpha_common(const PicDataInterface& data, const Src& src, float x, float y, const Coord2D& size,
                              RenderingBufferInterface& rb, const Rect& clip, float alpha) {
  alpha = clamp_alpha(alpha);
  PicDataInterface::ClipperSubpix cs;
  if (alpha < 0 || !subpix_clip(data, x, y, size, rb, clip, cs)) {
    return;
  }
  const int a = int(std::floor(alpha * 256));
  const float af = float(a);
  const int w11 = int(std::floor(cs._fx * cs._fy * af));
  const int fxw = int(std::floor(cs._fx * af));
  const int fyw = int(std::floor(cs._fy * af));
  const int w00 = a + w11 - fxw - fyw;
  const int w10 = fxw - w11;
  const int w01 = fyw - w11;

  const int clip_w = clip._x2 - clip._x1;
  const int clip_h = clip._y2 - clip._y1;
  const int col0 = int(std::floor(cs._sx)) - clip._x1;
  const int row0 = int(std::floor(cs._sy)) - clip._y1;
  const std::int64_t src_w = cs._src_w;
  AlphaRGB* buf_ptr = rb.get_data_ptr();
  if (w10 == 0 && w01 == 0 && w11 == 0) {
    // At a whole-pixel position (or one whose fraction weighs nothing) each buffer pixel takes
    // its own source pixel alone: the other three neighbours, and the transparent pixels, would
    // add nothing.
    const int j_beg = std::max(0, -row0);
    const int j_end = std::min(cs._nbr_rows, clip_h - row0);
    const int k_beg = std::max(0, -col0);
    const int k_end = std::min(cs._nbr_cols, clip_w - col0);
    const __m128i w00v[1] = {_mm_set1_epi32(w00)};
    for (int j = j_beg; j < j_end; ++j) {
      const std::int64_t s_row = cs._src_idx + j * src_w;
      AlphaRGB* d_row = buf_ptr + cs._buf_idx + std::int64_t(j) * cs._buf_w;
      int k = k_beg;
      if constexpr (LANES && std::is_same_v<Src, SrcA24>) {
        for (; k + 4 <= k_end; k += 4) {
          const __m128i n[1] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(src._pix_ptr + s_row + k))};
          mix_a24_x4(n, w00v, d_row + k);
        }
      }
      for (; k < k_end; ++k) {
        const int sa = src.alpha(s_row + k);
        if (sa != 0) {
          Acc acc;
          acc.add(src.color(s_row + k), d_row[k], w00 * sa);
          acc.store(d_row[k]);
        }
      }
    }
    return;
  }
  for (int j = 0; j < cs._nbr_rows; ++j) {
    const int row = row0 + j;
    // The neighbour tests, bounded on both sides so that no rounding at large positions can
    // reach outside the clip.
    const bool top_ok = row >= 0 && row < clip_h;
    const bool bot_ok = row >= -1 && row < clip_h - 1;
    const std::int64_t s_row = cs._src_idx + j * src_w;
    AlphaRGB* d_row = buf_ptr + cs._buf_idx + std::int64_t(j) * cs._buf_w;
    const auto plain = [&](int k_beg, int k_end) {
      for (int k = k_beg; k < k_end; ++k) {
        const int col = col0 + k;
        const bool left_ok = col >= 0 && col < clip_w;
        const bool right_ok = col >= -1 && col < clip_w - 1;
        mix4(src, src_w, d_row[k], s_row + k, w00, w10, w01, w11, left_ok, right_ok, top_ok, bot_ok);
      }
    };
    if constexpr (LANES && std::is_same_v<Src, SrcA24>) {
      if (top_ok && bot_ok) {
        // The columns whose four neighbours lie inside the clip (col in 0 .. clip_w - 2) four at
        // a time: the neighbours of four pixels in a row are the four words from s, from s + 1
        // and the same a row below. The others pixel by pixel.
        const int k_in_beg = std::clamp(-col0, 0, cs._nbr_cols);
        const int k_in_end = std::clamp(clip_w - 1 - col0, k_in_beg, cs._nbr_cols);
        const __m128i wv[4] = {_mm_set1_epi32(w00), _mm_set1_epi32(w10), _mm_set1_epi32(w01), _mm_set1_epi32(w11)};
        const auto load = [&](std::int64_t i) {
          return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src._pix_ptr + i));
        };
        int k = k_in_beg;
        for (; k + 4 <= k_in_end; k += 4) {
          const std::int64_t i = s_row + k;
          const __m128i n[4] = {load(i), load(i + 1), load(i + src_w), load(i + src_w + 1)};
          if (a == 256) {
            mix_a24_x4<4, true>(n, wv, d_row + k);
          } else {
            mix_a24_x4(n, wv, d_row + k);
          }
        }
        plain(0, k_in_beg);
        plain(k, cs._nbr_cols);
        continue;
      }
    }
    plain(0, cs._nbr_cols);
  }
}

// The rotated pixel d from the four neighbours of source pixel s, all inside the clip, with
// the bilinear weights (global weight included): four transparent ones leave the pixel.
template <class Src>
[[gnu::always_inline]] inline void mix4_inside_alpha(const Src& src, std::int64_t src_w, AlphaRGB& d, std::int64_t s,
                                                     int w00, int w10, int w01, int w11) {
  const int a00 = src.alpha(s);
  const int a10 = src.alpha(s + 1);
  const int a01 = src.alpha(s + src_w);
  const int a11 = src.alpha(s + src_w + 1);
  if ((a00 | a10 | a01 | a11) == 0) {
    return;
  }
  mix4_inside(src, src_w, d, s, w00 * a00, w10 * a10, w01 * a01, w11 * a11);
}

// The rotated pixel d from the neighbours of source pixel (x, y) that lie inside the clip, with
// the bilinear weights (global weight included).
template <class Src>
[[gnu::always_inline]] inline void mix4_clip(const Src& src, std::int64_t src_w, AlphaRGB& d, int x, int y, int w00,
                                             int w10, int w01, int w11, const Rect& c) {
  const bool x0_ok = c._x1 <= x && x < c._x2;
  const bool x1_ok = c._x1 - 1 <= x && x < c._x2 - 1;
  const bool y0_ok = c._y1 <= y && y < c._y2;
  const bool y1_ok = c._y1 - 1 <= y && y < c._y2 - 1;
  if (!((x0_ok || x1_ok) && (y0_ok || y1_ok))) {
    return;
  }
  const std::int64_t s = std::int64_t(y) * src_w + x;
  if (x0_ok && x1_ok && y0_ok && y1_ok) {
    mix4_inside_alpha(src, src_w, d, s, w00, w10, w01, w11);
    return;
  }
  // The neighbours that count, by their own alpha: four transparent ones leave the pixel.
  const int a00 = x0_ok && y0_ok ? src.alpha(s) : 0;
  const int a10 = x1_ok && y0_ok ? src.alpha(s + 1) : 0;
  const int a01 = x0_ok && y1_ok ? src.alpha(s + src_w) : 0;
  const int a11 = x1_ok && y1_ok ? src.alpha(s + src_w + 1) : 0;
  if ((a00 | a10 | a01 | a11) == 0) {
    return;
  }
  mix4(src, src_w, d, s, w00, w10, w01, w11, x0_ok, x1_ok, y0_ok, y1_ok);
}

// The rotation sampler: FX, FY in 0..255, A the global weight (256 = 1.0).
template <class Src>
[[gnu::always_inline]] inline void bilinear_clip(const Src& src, std::int64_t src_w, AlphaRGB& d, int x, int y, int fx, int fy, const Rect& c, int a) {
  const int w11 = (fy * a * fx) >> 16;
  const int w01 = ((fy * a) >> 8) - w11;
  const int w10 = ((fx * a) >> 8) - w11;
  const int w00 = a - ((fx * a) >> 8) - w01;
  mix4_clip(src, src_w, d, x, y, w00, w10, w01, w11, c);
}

// std::floor for a source position: within the range the rotation clipper leaves (well inside
// that of int), where the float and its floor convert exactly.
inline int floor_int(float v) {
  const auto t = std::int64_t(v);  // toward zero
  return int(t) - (float(t) > v ? 1 : 0);
}

// One rotated buffer pixel showing the source point (h, l); the points whose four neighbours
// all lie outside the clip (floor(h) outside x1 - 1 .. x2 - 1, or floor(l) outside
// y1 - 1 .. y2 - 1) leave their pixel as it is.
template <class Src>
[[gnu::always_inline]] inline void rotate_pixel(const Src& src, std::int64_t src_w, AlphaRGB& d, float h, float l,
                                                const Rect& clip, int a) {
  if (!(double(h) >= double(clip._x1) - 1 && double(h) < double(clip._x2) && double(l) >= double(clip._y1) - 1 &&
        double(l) < double(clip._y2))) {
    return;
  }
  // floor(h) and floor(l) as whole numbers; the fractions times 255.99 are never negative,
  // so their floors are their truncations.
  const int hx = floor_int(h);
  const int ly = floor_int(l);
  const int fx = int((h - float(hx)) * 255.99f);
  const int fy = int((l - float(ly)) * 255.99f);
  bilinear_clip(src, src_w, d, hx, ly, fx, fy, clip, a);
}

// Four rotated pixels of the 24-bit alpha kind whose neighbours all lie inside the clip, mixed
// together: pixel j's neighbours at lane j of HX, LY (itself, right, below, below right), its
// bilinear weights (global weight included) in lane j of W00 .. W11; WHOLE as in mix_a24_x4.
template <bool WHOLE = false>
[[gnu::always_inline]] inline void mix4_inside_a24_x4(const AlphaRGB* pix, std::int64_t src_w, AlphaRGB* d_ptr,
                                                      __m128i hx, __m128i ly, __m128i w00, __m128i w10, __m128i w01,
                                                      __m128i w11) {
  // Each pixel's source index ly src_w + hx in 64-bit lanes (pixels 0 and 2, then 1 and 3): inside
  // the clip, which lies in the picture, both are whole numbers not below 0.
  const __m128i w_v = _mm_set1_epi32(std::int32_t(src_w));
  const __m128i i02 = _mm_add_epi64(_mm_mul_epu32(ly, w_v), _mm_and_si128(hx, _mm_set_epi32(0, -1, 0, -1)));
  const __m128i i13 = _mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(ly, 32), w_v), _mm_srli_epi64(hx, 32));
  const std::int64_t idx[4] = {_mm_cvtsi128_si64(i02), _mm_cvtsi128_si64(i13),
                               _mm_cvtsi128_si64(_mm_unpackhi_epi64(i02, i02)),
                               _mm_cvtsi128_si64(_mm_unpackhi_epi64(i13, i13))};
  const AlphaRGB* below = pix + src_w;
  // Each pixel's two rows of neighbours as word pairs, then regrouped by neighbour: n_self holds
  // the four pixels' own neighbours, n_right their right-hand ones, and so on.
  const auto pair = [&](int j, int row) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>((row == 0 ? pix : below) + idx[j])));
  };
  const __m128 top01 = _mm_movelh_ps(pair(0, 0), pair(1, 0));
  const __m128 top23 = _mm_movelh_ps(pair(2, 0), pair(3, 0));
  const __m128 bot01 = _mm_movelh_ps(pair(0, 1), pair(1, 1));
  const __m128 bot23 = _mm_movelh_ps(pair(2, 1), pair(3, 1));
  const __m128i n[4] = {_mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0))),
                        _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1))),
                        _mm_castps_si128(_mm_shuffle_ps(bot01, bot23, _MM_SHUFFLE(2, 0, 2, 0))),
                        _mm_castps_si128(_mm_shuffle_ps(bot01, bot23, _MM_SHUFFLE(3, 1, 3, 1)))};
  const __m128i w[4] = {w00, w10, w01, w11};
  mix_a24_x4<4, WHOLE>(n, w, d_ptr);
}

// Four buffer pixels of a row at source points (h, l): the floors, fractions and weights in
// lanes, with the same float and integer steps as rotate_pixel (fx a, fy a and fx fy a >> 16 by
// 16-bit products: fx, fy <= 255, a <= 256). Bit j of INSIDE: all four neighbours of pixel j
// lie inside the clip (IN_MASK: the same as lanes of all ones); of ON: some may (clear, the pixel
// is left). WHOLE: the global weight A is 256.
template <class Src, bool WHOLE>
[[gnu::always_inline]] inline void rotate_4(const Src& src, std::int64_t src_w, AlphaRGB* d_ptr, __m128 h, __m128 l,
                                            __m128i a, __m128i in_mask, int inside, int on, const Rect& clip) {
  const auto floor4 = [](__m128 v) {
    const __m128i t = _mm_cvttps_epi32(v);
    return _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), v)));
  };
  const __m128 k = _mm_set1_ps(255.99f);
  const __m128i hx = floor4(h);
  const __m128i ly = floor4(l);
  const __m128i fx = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(h, _mm_cvtepi32_ps(hx)), k));
  const __m128i fy = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(l, _mm_cvtepi32_ps(ly)), k));
  const __m128i fya = _mm_mullo_epi16(fy, a);
  const __m128i fxa8 = _mm_srli_epi32(_mm_mullo_epi16(fx, a), 8);
  const __m128i w11 = _mm_mulhi_epu16(fya, fx);
  const __m128i w01 = _mm_sub_epi32(_mm_srli_epi32(fya, 8), w11);
  const __m128i w10 = _mm_sub_epi32(fxa8, w11);
  const __m128i w00 = _mm_sub_epi32(_mm_sub_epi32(a, fxa8), w01);
  if constexpr (std::is_same_v<Src, SrcA24>) {
    if (inside == 15) {
      mix4_inside_a24_x4<WHOLE>(src._pix_ptr, src_w, d_ptr, hx, ly, w00, w10, w01, w11);
      return;
    }
  }
  // The pixel-by-pixel steps read the lanes from memory.
  alignas(16) std::int32_t hx_arr[4];
  alignas(16) std::int32_t ly_arr[4];
  alignas(16) std::int32_t w_arr[4][4];
  _mm_store_si128(reinterpret_cast<__m128i*>(hx_arr), hx);
  _mm_store_si128(reinterpret_cast<__m128i*>(ly_arr), ly);
  _mm_store_si128(reinterpret_cast<__m128i*>(w_arr[0]), w00);
  _mm_store_si128(reinterpret_cast<__m128i*>(w_arr[1]), w10);
  _mm_store_si128(reinterpret_cast<__m128i*>(w_arr[2]), w01);
  _mm_store_si128(reinterpret_cast<__m128i*>(w_arr[3]), w11);
  if constexpr (std::is_same_v<Src, SrcA24>) {
    if (inside != 0) {
      // The pixels whose neighbours all lie inside mixed together, the others weighing nothing
      // and reading the clip's corner (whose neighbours lie inside it too: one pixel's do, so
      // the clip is at least 2 x 2); the others then pixel by pixel.
      const auto pick = [&](__m128i v, int corner) {
        return _mm_or_si128(_mm_and_si128(in_mask, v), _mm_andnot_si128(in_mask, _mm_set1_epi32(corner)));
      };
      mix4_inside_a24_x4(src._pix_ptr, src_w, d_ptr, pick(hx, clip._x1), pick(ly, clip._y1),
                         _mm_and_si128(w00, in_mask), _mm_and_si128(w10, in_mask), _mm_and_si128(w01, in_mask),
                         _mm_and_si128(w11, in_mask));
      on &= ~inside;
    }
  } else if (inside == 15) {
    for (int j = 0; j < 4; ++j) {
      const std::int64_t s = std::int64_t(ly_arr[j]) * src_w + hx_arr[j];
      mix4_inside_alpha(src, src_w, d_ptr[j], s, w_arr[0][j], w_arr[1][j], w_arr[2][j], w_arr[3][j]);
    }
    return;
  }
  for (int j = 0; j < 4; ++j) {
    if ((on >> j & 1) != 0) {
      mix4_clip(src, src_w, d_ptr[j], hx_arr[j], ly_arr[j], w_arr[0][j], w_arr[1][j], w_arr[2][j], w_arr[3][j], clip);
    }
  }
}

// The smallest block of the clip (within the picture) that holds every pixel of the 24-bit
// alpha kind whose alpha is not 0, found by peeling off the clip's transparent rows and columns
// from each side (each test stops at the first pixel that shows); empty (x2 <= x1) when every
// pixel is transparent.
inline Rect visible_part(const SrcA24& src, const Coord2D& size, const Rect& clip) {
  Rect v(std::max(clip._x1, 0), std::max(clip._y1, 0), std::min(clip._x2, size._x), std::min(clip._y2, size._y));
  const auto pixel = [&](int x, int y) { return src._pix_ptr[std::int64_t(y) * size._x + x]; };
  const auto row_clear = [&](int y) {
    const AlphaRGB* row = src._pix_ptr + std::int64_t(y) * size._x;
    int x = v._x1;
    for (; x + 4 <= v._x2; x += 4) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(w, 24), _mm_setzero_si128())) != 0xFFFF) {
        return false;
      }
    }
    for (; x < v._x2; ++x) {
      if (row[x]._a != 0) {
        return false;
      }
    }
    return true;
  };
  const auto column_clear = [&](int x) {
    for (int y = v._y1; y < v._y2; ++y) {
      if (pixel(x, y)._a != 0) {
        return false;
      }
    }
    return true;
  };
  if (v._x2 <= v._x1) {
    return v;
  }
  while (v._y1 < v._y2 && row_clear(v._y1)) {
    ++v._y1;
  }
  if (v._y1 == v._y2) {
    return Rect(v._x1, v._y1, v._x1, v._y2);
  }
  // Row y1 shows: the peeling stops at it from every side.
  while (row_clear(v._y2 - 1)) {
    --v._y2;
  }
  while (column_clear(v._x1)) {
    ++v._x1;
  }
  while (column_clear(v._x2 - 1)) {
    --v._x2;
  }
  return v;
}

// The rotated blit: only the bounding box of the rotated clip is scanned, the source point
// advancing by cos and sin per pixel. LANES = false is the plain pixel-by-pixel path, the rule
// the lanes keep to bit for bit. With the lanes the 24-bit alpha kind's neighbours are tested
// against the visible part of the clip: a neighbour outside it weighs nothing, as a transparent
// one would, and the pixels whose neighbours all lie in the transparent margins are passed over
// four at a test. The scan box stays that of the whole clip, so that every pixel's source
// point is the same running sum.
template <class Src, bool LANES = true>
void blit_rotate_alpha_common(const PicDataInterface& data, const Src& src, float x0, float y0, float angle,
                              RenderingBufferInterface& rb, const Rect& clip, float alpha) {
  alpha = clamp_alpha(alpha);
  if (!PicDataInterface::is_position_usable(x0) || !PicDataInterface::is_position_usable(y0) ||
      !std::isfinite(angle) || alpha < 0) {
    return;
  }
  PicDataInterface::ClipperRotation cr;
  if (!PicDataInterface::clip_rotation(cr, x0, y0, angle, rb.get_size(), clip, rb.get_stride())) {
    return;
  }
  Rect vis = clip;
  if constexpr (LANES && std::is_same_v<Src, SrcA24>) {
    vis = visible_part(src, data.get_size(), clip);
    if (vis._x2 <= vis._x1) {
      return;
    }
  }
  const int a = basic::round_int(double(alpha) * 256);
  const float c = cr._cos;
  const float s = cr._sin;
  const std::int64_t src_w = data.get_size()._x;
  AlphaRGB* d_ptr = rb.get_data_ptr() + cr._buf_idx;
  const float g0 = float(cr._col_beg);
  const int nbr_cols = cr._col_end - cr._col_beg;
  // The lanes compare in float: exact while the clip's edges are whole numbers a float holds.
  const auto is_small = [](int v) { return v > -(1 << 23) && v < (1 << 23); };
  const bool lanes_flag =
      LANES && is_small(vis._x1) && is_small(vis._x2) && is_small(vis._y1) && is_small(vis._y2);
  // Outside these the four neighbours lie outside the clip; inside the second ones, all four
  // lie inside it (floor(h) in x1 .. x2 - 2 and floor(l) in y1 .. y2 - 2).
  const __m128 h_lo = _mm_set1_ps(float(double(vis._x1) - 1));
  const __m128 h_hi = _mm_set1_ps(float(vis._x2));
  const __m128 l_lo = _mm_set1_ps(float(double(vis._y1) - 1));
  const __m128 l_hi = _mm_set1_ps(float(vis._y2));
  const __m128 h_in_lo = _mm_set1_ps(float(vis._x1));
  const __m128 h_in_hi = _mm_set1_ps(float(double(vis._x2) - 1));
  const __m128 l_in_lo = _mm_set1_ps(float(vis._y1));
  const __m128 l_in_hi = _mm_set1_ps(float(double(vis._y2) - 1));
  const __m128i a_v = _mm_set1_epi32(a);
  // The rows, with the four-pixel mix told whether the global weight is 1.
  const auto rows = [&](auto whole_const) {
  for (int i = cr._row_beg; i < cr._row_end; ++i) {
    const float fi = float(i);
    float h = x0 + c * g0 - s * fi;
    float l = fi * c + (y0 + g0 * s);
    int k = 0;
    if (lanes_flag) {
      // The same running sums as pixel by pixel, h and l side by side.
      const __m128 step = _mm_setr_ps(c, s, 0, 0);
      __m128 p0 = _mm_setr_ps(h, l, 0, 0);
      for (; k + 4 <= nbr_cols; k += 4) {
        const __m128 p1 = _mm_add_ps(p0, step);
        const __m128 p2 = _mm_add_ps(p1, step);
        const __m128 p3 = _mm_add_ps(p2, step);
        const __m128 q01 = _mm_unpacklo_ps(p0, p1);  // h0 h1 l0 l1
        const __m128 q23 = _mm_unpacklo_ps(p2, p3);  // h2 h3 l2 l3
        const __m128 hv = _mm_movelh_ps(q01, q23);
        const __m128 lv = _mm_movehl_ps(q23, q01);
        p0 = _mm_add_ps(p3, step);
        const __m128 on_h = _mm_and_ps(_mm_cmpge_ps(hv, h_lo), _mm_cmplt_ps(hv, h_hi));
        const __m128 on_l = _mm_and_ps(_mm_cmpge_ps(lv, l_lo), _mm_cmplt_ps(lv, l_hi));
        const int on = _mm_movemask_ps(_mm_and_ps(on_h, on_l));
        if (on == 0) {
          continue;
        }
        const __m128 in_h = _mm_and_ps(_mm_cmpge_ps(hv, h_in_lo), _mm_cmplt_ps(hv, h_in_hi));
        const __m128 in_l = _mm_and_ps(_mm_cmpge_ps(lv, l_in_lo), _mm_cmplt_ps(lv, l_in_hi));
        const __m128 in = _mm_and_ps(in_h, in_l);
        rotate_4<Src, decltype(whole_const)::value>(src, src_w, d_ptr + k, hv, lv, a_v, _mm_castps_si128(in), _mm_movemask_ps(in), on, vis);
      }
      h = _mm_cvtss_f32(p0);
      l = _mm_cvtss_f32(_mm_shuffle_ps(p0, p0, 1));
    }
    for (; k < nbr_cols; ++k, h += c, l += s) {
      rotate_pixel(src, src_w, d_ptr[k], h, l, vis, a);
    }
    d_ptr += nbr_cols + cr._row_skip;
  }
  };
  if (a == 256) {
    rows(std::true_type());
  } else {
    rows(std::false_type());
  }
}

}  // namespace direzi::pic_ops
