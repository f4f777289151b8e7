/*
 * Draws pictures stored as AlphaRGB words, which lets a plain blit copy whole rows. The blending
 * and whole-picture operations wrap the pixel pointer in a Src24 and leave the loops to the shared
 * pic_ops templates.
 */
#include "direzi/PicData24.h"

#include "direzi/PicDataOps.h"

namespace direzi {

void PicData24::blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  ClippingVar cv(dest, src_clip, get_size()._x, rend_buf.get_size());
  if (!clip(cv)) {
    return;
  }
  const AlphaRGB* s_ptr = _pix_ptr + cv._src_idx;
  AlphaRGB* d_ptr = rend_buf.get_data_ptr() + cv._buf_idx;
  for (int y = 0; y < cv._h; ++y) {
    std::memcpy(d_ptr, s_ptr, sizeof(*d_ptr) * std::size_t(cv._w));
    // Both pointers move by a full row: drawing 30 pixels of a picture 100 wide has a skip of 70,
    // so the source advances 100.
    s_ptr += cv._w + cv._src_skip;
    d_ptr += cv._w + cv._buf_skip;
  }
}

void PicData24::multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::multiply_opaque(*this, pic_ops::Src24{_pix_ptr}, dest, rend_buf, src_clip);
}

void PicData24::add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::add_opaque(*this, pic_ops::Src24{_pix_ptr}, dest, rend_buf, src_clip);
}

void PicData24::interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const {
  const auto* other_ptr = dynamic_cast<const PicData24*>(&other);
  // The cast gives null for another kind of data; then, or with too few pixels, out_ptr is left
  // unwritten.
  if (other_ptr != nullptr && pic_ops::has_enough_pixels(*this, other)) {
    pic_ops::interpolate_all(*this, pic_ops::Src24{_pix_ptr}, pic_ops::Src24{other_ptr->_pix_ptr}, out_ptr, t, false);
  }
}

void PicData24::accumulate(AlphaRGBInt* out_ptr) const {
  pic_ops::accumulate_all(*this, pic_ops::Src24{_pix_ptr}, out_ptr, false);
}

void PicData24::copy(AlphaRGB* out_ptr) const { pic_ops::copy_all(*this, pic_ops::Src24{_pix_ptr}, out_ptr, false); }

}  // namespace direzi
