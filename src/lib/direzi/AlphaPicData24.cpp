/*
 * Draws, blends and exports pictures of AlphaRGB pixels. Each method wraps _pix_ptr in a
 * pic_ops::Src24 reader and passes it to a pic_ops routine; only blit brings its own rule for a
 * pixel. The plain rotated and sub-pixel draws use the same routines as the faded ones, with a
 * weight of 1.0f.
 */
#include "direzi/AlphaPicData24.h"

#include "direzi/PicDataOps.h"

namespace direzi {

void AlphaPicData24::blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  const auto src = pic_ops::Src24{_pix_ptr};
  pic_ops::walk(*this, dest, rend_buf, src_clip, [&](std::int64_t i, AlphaRGB& d) {
    const int a = src.alpha(i);
    const AlphaRGB& s = src.color(i);
    // Opaque pixels need their own case: the blend divides by 256, so 255 at full alpha would come
    // out as 254. The copy also takes over the source's _a, while the blend leaves the buffer's _a
    // alone.
    if (a == 255) {
      d = s;
    } else if (a != 0) {
      // The buffer weighed by 255 - a, the source by a.
      d._b = std::uint8_t((s._b * a + d._b * (255 - a)) >> 8);
      // Source 200 at alpha 128 over 100 gives (25600 + 12700) >> 8 = 149. The weights add up to
      // 255, so the sum is at most 65025 and the result fits a byte.
      d._g = std::uint8_t((s._g * a + d._g * (255 - a)) >> 8);
      d._r = std::uint8_t((s._r * a + d._r * (255 - a)) >> 8);
    }
  });
}

void AlphaPicData24::multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::multiply_alpha(*this, pic_ops::Src24{_pix_ptr}, dest, rend_buf, src_clip);
}

void AlphaPicData24::add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::add_alpha(*this, pic_ops::Src24{_pix_ptr}, dest, rend_buf, src_clip);
}

// The unnamed Coord2D is ignored; the sub-pixel draws below do pass theirs on.
void AlphaPicData24::blit_rotate(float x, float y, const Coord2D&, float angle, RenderingBufferInterface& rend_buf,
                                 const Rect& src_clip) const {
  pic_ops::blit_rotate_alpha_common(*this, pic_ops::Src24{_pix_ptr}, x, y, angle, rend_buf, src_clip, 1.0f);
}

void AlphaPicData24::blit_rotate_alpha(float x, float y, const Coord2D&, float angle,
                                       RenderingBufferInterface& rend_buf, const Rect& src_clip, float alpha) const {
  pic_ops::blit_rotate_alpha_common(*this, pic_ops::Src24{_pix_ptr}, x, y, angle, rend_buf, src_clip, alpha);
}

void AlphaPicData24::interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const {
  const auto* other_ptr = dynamic_cast<const AlphaPicData24*>(&other);
  // With a picture of another class the cast gives null, and out_ptr is left unwritten, as it is
  // when the pixel check fails. The caller gets no sign of either.
  if (other_ptr != nullptr && pic_ops::has_enough_pixels(*this, other)) {
    pic_ops::interpolate_all(*this, pic_ops::Src24{_pix_ptr}, pic_ops::Src24{other_ptr->_pix_ptr}, out_ptr, t, true);
  }
}

void AlphaPicData24::accumulate(AlphaRGBInt* out_ptr) const {
  pic_ops::accumulate_all(*this, pic_ops::Src24{_pix_ptr}, out_ptr, true);
}

void AlphaPicData24::copy(AlphaRGB* out_ptr) const { pic_ops::copy_all(*this, pic_ops::Src24{_pix_ptr}, out_ptr, true); }

void AlphaPicData24::do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                    const Rect& src_clip) const {
  pic_ops::blit_subpix_alpha_common(*this, pic_ops::Src24{_pix_ptr}, x, y, size, rend_buf, src_clip, 1.0f);
}

void AlphaPicData24::do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                          const Rect& src_clip, float alpha) const {
  pic_ops::blit_subpix_alpha_common(*this, pic_ops::Src24{_pix_ptr}, x, y, size, rend_buf, src_clip, alpha);
}

// The reader is made from the pixel pointer alone, so the picture's width is passed beside it.
void AlphaPicData24::bilinear_clip(AlphaRGB& dest, int x, int y, int fx, int fy, const Rect& src_clip, int a) const {
  pic_ops::bilinear_clip(pic_ops::Src24{_pix_ptr}, get_size()._x, dest, x, y, fx, fy, src_clip, a);
}

}  // namespace direzi
