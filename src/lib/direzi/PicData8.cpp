/*
 * Draws pictures whose pixels are byte indices into a colour table. Each operation pairs the index
 * and palette pointers in a Src8 and hands it to a shared pic_ops template.
 */
#include "direzi/PicData8.h"

#include "direzi/PicDataOps.h"

namespace direzi {

void PicData8::blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  const pic_ops::Src8 src{_idx_ptr, _pal_ptr};
  // Each colour is looked up one by one, since the buffer holds AlphaRGB words and the index bytes
  // cannot be copied as they are.
  pic_ops::walk(*this, dest, rend_buf, src_clip, [&](std::int64_t i, AlphaRGB& d) { d = src.color(i); });
}

void PicData8::multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::multiply_opaque(*this, pic_ops::Src8{_idx_ptr, _pal_ptr}, dest, rend_buf, src_clip);
}

void PicData8::add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  pic_ops::add_opaque(*this, pic_ops::Src8{_idx_ptr, _pal_ptr}, dest, rend_buf, src_clip);
}

void PicData8::interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const {
  const auto* other_ptr = dynamic_cast<const PicData8*>(&other);
  if (other_ptr != nullptr && pic_ops::has_enough_pixels(*this, other)) {
    // Each picture brings its own palette, so equal indices in the two may stand for different
    // colours; it is the colours that are mixed.
    pic_ops::interpolate_all(*this, pic_ops::Src8{_idx_ptr, _pal_ptr},
                             pic_ops::Src8{other_ptr->_idx_ptr, other_ptr->_pal_ptr}, out_ptr, t, false);
  }
}

void PicData8::accumulate(AlphaRGBInt* out_ptr) const {
  pic_ops::accumulate_all(*this, pic_ops::Src8{_idx_ptr, _pal_ptr}, out_ptr, false);
}

void PicData8::copy(AlphaRGB* out_ptr) const {
  pic_ops::copy_all(*this, pic_ops::Src8{_idx_ptr, _pal_ptr}, out_ptr, false);
}

}  // namespace direzi
