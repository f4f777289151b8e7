/*
 * Turns text into glyph blits. A TextFrame maps its bytes for display, and print lays the mapped
 * bytes out as glyphs, clips them to the visible area and hands each remaining piece to the
 * virtual blit_char. The two font classes differ in where the colour and the weight of a pixel
 * come from. The factory chooses between them by the type and depth of the picture.
 */
#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PicDataOps.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/SystemFnc.h"
#include "direzi/TextFrame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace direzi {

// A null text counts as empty. The mapped copy is only marked stale here and rebuilt by the next
// get_mapped_text.
void TextFrame::set_text(const char* text_0) {
  _text = text_0 != nullptr ? text_0 : "";
  _mapped_valid_flag = false;
}

const std::string& TextFrame::get_mapped_text() const {
  if (!_mapped_valid_flag) {
    _mapped_text.resize(_text.size());
    for (std::size_t i = 0; i < _text.size(); ++i) {
      // The cast keeps bytes of 128 and more from reaching the mapping as negative numbers where
      // char is signed.
      _mapped_text[i] = char(SystemFnc::map_char_for_disp(static_cast<unsigned char>(_text[i])));
    }
    _mapped_valid_flag = true;
  }
  return _mapped_text;
}

void FontInterface::print(const Rect& r, RenderingBufferInterface& rend_buf, const TextFrame& frame) const {
  const int fw = frame.get_size()._x;
  const int fh = frame.get_size()._y;
  const Coord2D& buf_size = rend_buf.get_size();
  // A negative r._x1 means the frame starts inside the buffer. With r from -10 to 90, a frame 50
  // wide and a buffer 100 wide, fx0 is 0, bx0 is 10 and vw is 50.
  const int fx0 = std::max(r._x1, 0);
  const int bx0 = std::max(-r._x1, 0);
  // Kept inside the buffer as well as inside r.
  const int vw = std::min(std::min(fw, r._x2) - fx0, buf_size._x - bx0);
  const int th = std::min(_line_height, fh);
  const int fy0 = std::max(r._y1, 0);
  const int by0 = std::max(-r._y1, 0);
  // The bottom is the nearest of the line height, the frame, r and the buffer's last row, so the
  // marker row under the glyphs is not drawn.
  const int fy1 = std::min(std::min(th, r._y2), fy0 + buf_size._y - by0);
  const int vh = fy1 - fy0;
  const std::string& text = frame.get_mapped_text();
  if (vw <= 0 || vh <= 0 || text.empty()) {
    return;
  }
  const int nbr_glyphs = int(_char_list.size());
  long long j = 0;
  if (frame.get_justification() != TextFrame::Justification_LEFT) {
    long long total = 0;
    for (const char c : text) {
      const int g = static_cast<unsigned char>(c);
      total += g < nbr_glyphs ? _char_list[std::size_t(g)]._width : 0;
    }
    // Text 60 wide in a frame of 100 starts at 40 when right-justified and at 20 when centred.
    // Text wider than the frame gives a negative start, and the clipping below cuts its left part.
    j = fw - total;
    if (frame.get_justification() == TextFrame::Justification_CENTER) {
      j /= 2;
    }
  }
  // From here on p is the buffer column of the next glyph: bx0 - fx0 equals -r._x1, the shift from
  // frame to buffer coordinates.
  long long p = j + bx0 - fx0;
  for (const char c : text) {
    const int g = static_cast<unsigned char>(c);
    // A byte without a glyph takes no width, as in the total above, so justification and drawing
    // agree.
    if (g >= nbr_glyphs) {
      continue;
    }
    const CharDim& cd = _char_list[std::size_t(g)];
    const long long gw = cd._width;
    if (p >= bx0 && p + gw <= bx0 + vw) {
      if (gw > 0) {
        blit_char(Rect(int(cd._x), fy0, int(cd._x + gw), fy1), Coord2D(int(p), by0), rend_buf, frame.get_font_color());
      }
    } else {
      // Columns cut on the left and right. With bx0 0 and vw 50, a glyph 8 wide at 45 loses 3 on
      // the right and one at -3 loses 3 on the left; a glyph wholly outside has nothing left and
      // is skipped.
      const long long lc = std::max(bx0 - p, 0LL);
      const long long rc = std::max(p + gw - bx0 - vw, 0LL);
      if (lc + rc < gw) {
        blit_char(Rect(int(cd._x + lc), fy0, int(cd._x + gw - rc), fy1), Coord2D(int(p + lc), by0), rend_buf,
                  frame.get_font_color());
      }
    }
    p += gw;
  }
}

// The font keeps the pointer and copies no coverage, so the mask must outlive it.
UnicolorFont::UnicolorFont(const Coord2D& pic_size, const unsigned char* cov_ptr)
    : FontInterface(pic_size), _cov_ptr(cov_ptr) {
  // The marker row is the last one: in a picture 300 wide and 20 high it starts at 19 * 300 =
  // 5700.
  const std::int64_t last_row = std::int64_t(std::max(pic_size._y - 1, 0)) * pic_size._x;
  build_char_list([&](int x) { return _cov_ptr[last_row + x]; });
}

// Each channel moved toward the colour by the coverage.
void UnicolorFont::blit_char(const Rect& src, const Coord2D& dest, RenderingBufferInterface& rend_buf,
                             long color) const {
  const int cr = int(color >> 16);
  const int cg = int((color >> 8) & 255);
  const int cb = int(color & 255);
  const int pic_w = get_pic_size()._x;
  const int buf_w = rend_buf.get_stride();
  AlphaRGB* buf_ptr = rend_buf.get_data_ptr();
  // A colour of more than 24 bits (its red beyond a byte) goes pixel by pixel.
  const int n = src._x2 - src._x1;
  const int vec_n = color >= 0 && color <= 0xFFFFFF ? n : 0;
  const __m128i colour = _mm_set1_epi32(int(color & 0xFFFFFF));
  const __m128i colour_bytes = _mm_set1_epi32(0x00FFFFFF);
  for (int y = src._y1; y < src._y2; ++y) {
    const unsigned char* s = _cov_ptr + std::int64_t(y) * pic_w + src._x1;
    AlphaRGB* d = buf_ptr + std::int64_t(dest._y + y - src._y1) * buf_w + dest._x;
    // Four pixels from x, each coverage byte the weight of its pixel's three colour bytes; the
    // weights of the first SKIP of them taken as 0, which leaves their bytes as they are.
    const auto four = [&](int x, int skip) {
      std::uint32_t m4;
      std::memcpy(&m4, s + x, sizeof(m4));
      // Clears the lowest bytes, which belong to the first pixels in little-endian order.
      m4 &= ~0u << (8 * skip);
      if (m4 == 0) {
        return;
      }
      const __m128i m = _mm_cvtsi32_si128(int(m4));
      // Repeats each coverage byte over the four bytes of its pixel, then zeroes the weight of the
      // top byte.
      const __m128i mb = _mm_and_si128(_mm_unpacklo_epi16(_mm_unpacklo_epi8(m, m), _mm_unpacklo_epi8(m, m)), colour_bytes);
      auto* d_vec = reinterpret_cast<__m128i*>(d + x);
      _mm_storeu_si128(d_vec, pic_ops::toward_x4(_mm_loadu_si128(d_vec), colour, mb));
    };
    int x = 0;
    for (; x + 4 <= vec_n; x += 4) {
      four(x, 0);
    }
    // One to three pixels left over in a row of four or more: the last four, those already
    // drawn weighing nothing.
    if (x < vec_n && vec_n >= 4) {
      // For a row of 7, x is 4 here, so this handles pixels 3 to 6 with a skip of 1. Without the
      // skip, pixel 3 would be blended twice.
      four(vec_n - 4, x - (vec_n - 4));
      x = vec_n;
    }
    // Reached by rows narrower than four pixels and by colours outside 24 bits.
    for (; x < n; ++x) {
      const int m = s[x];
      d[x]._b = pic_ops::toward(d[x]._b, cb, m);
      d[x]._g = pic_ops::toward(d[x]._g, cg, m);
      d[x]._r = pic_ops::toward(d[x]._r, cr, m);
    }
  }
}

// Both pointers are kept as they are, so pixels and palette must outlive the font.
MulticolorFont::MulticolorFont(const Coord2D& pic_size, const AlphaP* pix_ptr, const AlphaRGB* pal_ptr)
    : FontInterface(pic_size), _pix_ptr(pix_ptr), _pal_ptr(pal_ptr) {
  const std::int64_t last_row = std::int64_t(std::max(pic_size._y - 1, 0)) * pic_size._x;
  build_char_list([&](int x) { return _pix_ptr[last_row + x]._index; });
}

void MulticolorFont::blit_char(const Rect& src, const Coord2D& dest, RenderingBufferInterface& rend_buf, long) const {
  const int pic_w = get_pic_size()._x;
  const int buf_w = rend_buf.get_stride();
  AlphaRGB* buf_ptr = rend_buf.get_data_ptr();
  const int w = src._x2 - src._x1;
  const auto word = [&](const AlphaP& p) {
    std::int32_t v;
    // Copying the bytes reads a palette entry as one integer without breaking the aliasing rules.
    std::memcpy(&v, &_pal_ptr[p._index], sizeof(v));
    return v;
  };
  for (int y = src._y1; y < src._y2; ++y) {
    const AlphaP* s = _pix_ptr + std::int64_t(y) * pic_w + src._x1;
    AlphaRGB* d = buf_ptr + std::int64_t(dest._y + y - src._y1) * buf_w + dest._x;
    int x = 0;
    // Four pixels a step, each weighed by 255 less its alpha; four of alpha 255 leave the buffer.
    for (; x + 4 <= w; x += 4) {
      const int k0 = 255 - s[x]._alpha;
      const int k1 = 255 - s[x + 1]._alpha;
      const int k2 = 255 - s[x + 2]._alpha;
      const int k3 = 255 - s[x + 3]._alpha;
      if ((k0 | k1 | k2 | k3) == 0) {
        continue;
      }
      const __m128i c = _mm_setr_epi32(word(s[x]), word(s[x + 1]), word(s[x + 2]), word(s[x + 3]));
      auto* d_vec = reinterpret_cast<__m128i*>(d + x);
      _mm_storeu_si128(d_vec, pic_ops::toward_x4(_mm_loadu_si128(d_vec), c,
                                                 pic_ops::colour_weights(_mm_setr_epi32(k0, k1, k2, k3))));
    }
    for (; x < w; ++x) {
      const AlphaRGB& c = _pal_ptr[s[x]._index];
      const int k = 255 - s[x]._alpha;
      d[x]._b = pic_ops::toward(d[x]._b, c._b, k);
      d[x]._g = pic_ops::toward(d[x]._g, c._g, k);
      d[x]._r = pic_ops::toward(d[x]._r, c._r, k);
    }
  }
}

FontFactory& FontFactory::get_instance() {
  static FontFactory instance;
  return instance;
}

FontInterface* FontFactory::create(const char* name_0) {
  const ApicFile apic(name_0);
  return create_from(apic, name_0);
}

FontInterface* FontFactory::create_from(const ApicFile& apic, const char* name_0) {
  // Building a string from a null pointer is undefined, so a null name becomes an empty one in the
  // messages.
  const std::string name = name_0 != nullptr ? name_0 : "";
  const bool multi = apic.get_type() == ApicFile::Type_ALPHA && apic.get_depth() == 8;
  const bool uni = apic.get_type() == ApicFile::Type_MASK && apic.get_depth() == 0;
  if (!multi && !uni) {
    throw std::runtime_error("Wrong apic type & depth for font. Name = " + name);
  }
  // The last row holds the markers, so at least one row is needed. A height of 1 passes but leaves
  // a line height of 0, and print then draws nothing.
  if (apic.get_size()._y < 1) {
    throw std::runtime_error("Font picture height out of range. Name = " + name);
  }
  if (multi) {
    return new MulticolorFont(apic.get_size(), reinterpret_cast<const AlphaP*>(apic.get_image_ptr()),
                              reinterpret_cast<const AlphaRGB*>(apic.get_palette_ptr()));
  }
  return new UnicolorFont(apic.get_size(), apic.get_image_ptr());
}

}  // namespace direzi
