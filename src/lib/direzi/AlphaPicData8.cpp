/*
 * Draws, blends and exports palette pictures whose pixels carry an index and an alpha. Each method
 * pairs _pix_ptr with _pal_ptr in a pic_ops::SrcA8 reader, through which the pic_ops routines get
 * colours instead of indexes. Only blit brings its own rule for a pixel; plain rotated and
 * sub-pixel draws are the faded ones at weight 1.0f.
 */
#include "direzi/AlphaPicData8.h"

#include "direzi/PicDataOps.h"

namespace direzi {

void AlphaPicData8::blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  const auto src = pic_ops::SrcA8{_pix_ptr, _pal_ptr};
  pic_ops::walk(*this, dest, rend_buf, src_clip, [&](std::int64_t i, AlphaRGB& d) {
    const int a = src.alpha(i);
    const AlphaRGB& s = src.color(i);
    // A step of a / 256 stops short of the source even at 255, so opaque pixels are copied. That
    // copy includes the palette entry's _a; the blend changes only the three colours, and alpha 0
    // leaves the pixel alone.
    if (a == 255) {
      d = s;
    } else if (a != 0) {
      // The buffer moved toward the source by a / 256.
      d._b = pic_ops::toward(d._b, s._b, a);
      // At alpha 128 a buffer value of 0 moves halfway to a source of 200, to 100.
      d._g = pic_ops::toward(d._g, s._g, a);
      d._r = pic_ops::toward(d._r, s._r, a);
    }
  });
}

void AlphaPicData8::multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::multiply_alpha(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, dest, rend_buf, src_clip);
}

void AlphaPicData8::add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::add_alpha(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, dest, rend_buf, src_clip);
}

void AlphaPicData8::blit_rotate(float x, float y, const Coord2D&, float angle, RenderingBufferInterface& rend_buf,
                                 const Rect& src_clip) const {
  pic_ops::blit_rotate_alpha_common(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, x, y, angle, rend_buf, src_clip, 1.0f);
}

void AlphaPicData8::blit_rotate_alpha(float x, float y, const Coord2D&, float angle,
                                       RenderingBufferInterface& rend_buf, const Rect& src_clip, float alpha) const {
  pic_ops::blit_rotate_alpha_common(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, x, y, angle, rend_buf, src_clip, alpha);
}

// Each picture is read through its own palette, so the two may number their colours differently.
// If other is of another class or the pixel check fails, out_ptr stays unwritten.
void AlphaPicData8::interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const {
  const auto* other_ptr = dynamic_cast<const AlphaPicData8*>(&other);
  if (other_ptr != nullptr && pic_ops::has_enough_pixels(*this, other)) {
    pic_ops::interpolate_all(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, pic_ops::SrcA8{other_ptr->_pix_ptr, other_ptr->_pal_ptr}, out_ptr, t, true);
  }
}

void AlphaPicData8::accumulate(AlphaRGBInt* out_ptr) const {
  pic_ops::accumulate_all(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, out_ptr, true);
}

// The output holds AlphaRGB pixels, not indexes, so it can be used without the palette.
void AlphaPicData8::copy(AlphaRGB* out_ptr) const { pic_ops::copy_all(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, out_ptr, true); }

void AlphaPicData8::do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                    const Rect& src_clip) const {
  pic_ops::blit_subpix_alpha_common(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, x, y, size, rend_buf, src_clip, 1.0f);
}

// Takes the same route as do_blit_subpix, with the caller's alpha in place of 1.0f.
void AlphaPicData8::do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                          const Rect& src_clip, float alpha) const {
  pic_ops::blit_subpix_alpha_common(*this, pic_ops::SrcA8{_pix_ptr, _pal_ptr}, x, y, size, rend_buf, src_clip, alpha);
}

}  // namespace direzi
