#pragma once

#include "direzi/BlitMemo.h"
#include "direzi/PicDataOps.h"
#include "direzi/RenderingBufferInterface.h"

namespace direzi {

// The four pixel-data kinds, written once over their source (pic_ops): the opaque kinds keep
// the base's sub-pixel and rotation defaults, the alpha kinds draw them themselves.
template <class Src>
class PicDataTpl : public PicDataInterface {
public:
  PicDataTpl(const Coord2D& size, const Src& src) : PicDataInterface(size), _src(src) {}

  void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override {
    if constexpr (Src::HAS_ALPHA) {
      if (BlitMemo* memo_ptr = use_memo(rend_buf)) {
        BlitMemo::Call call;
        call._data_id = _memo_id;
        call._dest = dest;
        call._src_clip = src_clip;
        memo_ptr->draw(call, pic_ops::blit_span(*this, dest, rend_buf, src_clip), rend_buf,
                       [&] { blit_plain(dest, rend_buf, src_clip); });
        return;
      }
    }
    blit_plain(dest, rend_buf, src_clip);
  }
  // For pixels that stay as they are for the data's life (a picture read from a file): the
  // blits go by the runs of its rows (AlphaRuns) where these save work, and through the
  // buffer's memo (BlitMemo) where that does. Pixels that change later must not take it.
  void index_runs()
    requires(Src::HAS_ALPHA)
  {
    _runs.build(get_size()._x, get_size()._y, _src.alpha_bytes(), Src::ALPHA_STEP);
    if (_runs.memo_pays()) {
      _memo_id = BlitMemo::make_id();
    }
    if (!_runs.saves_work()) {
      _runs.clear();
    }
  }
  // For pixels that change now and then (a picture built at paint time), after each change:
  // their blits go through the buffer's memo, as those of pixels that never change, under an id
  // of their own until the next change. Not with runs (index_runs), made from former pixels.
  void renew_memo_id()
    requires(Src::HAS_ALPHA)
  {
    if (!_runs.is_built()) {
      _memo_id = BlitMemo::make_id();
    }
  }
  bool takes_memo() const { return _memo_id != 0; }
  bool is_run_indexed() const { return _runs.is_built(); }
  void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override {
    pic_ops::multiply_all(*this, _src, dest, rend_buf, src_clip);
  }
  void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override {
    pic_ops::add_all(*this, _src, dest, rend_buf, src_clip);
  }
  void blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                   const Rect& src_clip) const override {
    if constexpr (Src::HAS_ALPHA) {
      pic_ops::blit_rotate_alpha_common(*this, _src, x, y, angle, rend_buf, src_clip, 1.0f);
    } else {
      PicDataInterface::blit_rotate(x, y, size, angle, rend_buf, src_clip);
    }
  }
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                         const Rect& src_clip, float alpha) const override {
    if constexpr (Src::HAS_ALPHA) {
      pic_ops::blit_rotate_alpha_common(*this, _src, x, y, angle, rend_buf, src_clip, alpha);
    } else {
      PicDataInterface::blit_rotate_alpha(x, y, size, angle, rend_buf, src_clip, alpha);
    }
  }
  // Only with data of the same kind and at least as many pixels.
  void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const override {
    const auto* other_ptr = dynamic_cast<const PicDataTpl*>(&other);
    if (other_ptr != nullptr && pic_ops::has_enough_pixels(*this, other)) {
      pic_ops::interpolate_all(*this, _src, other_ptr->_src, out_ptr, t, Src::HAS_ALPHA);
    }
  }
  void accumulate(AlphaRGBInt* out_ptr) const override {
    pic_ops::accumulate_all(*this, _src, out_ptr, Src::HAS_ALPHA);
  }
  void copy(AlphaRGB* out_ptr) const override { pic_ops::copy_all(*this, _src, out_ptr, Src::HAS_ALPHA); }
  void do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                      const Rect& src_clip) const override {
    if constexpr (Src::HAS_ALPHA) {
      draw_subpix(x, y, size, rend_buf, src_clip, 1.0f);
    } else {
      PicDataInterface::do_blit_subpix(x, y, size, rend_buf, src_clip);
    }
  }
  void do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                            const Rect& src_clip, float alpha) const override {
    if constexpr (Src::HAS_ALPHA) {
      draw_subpix(x, y, size, rend_buf, src_clip, alpha);
    } else {
      PicDataInterface::do_blit_subpix_alpha(x, y, size, rend_buf, src_clip, alpha);
    }
  }

protected:
  const Src& use_src() const { return _src; }

private:
  static constexpr std::uint32_t MODE_SUBPIX = 1;

  BlitMemo* use_memo(RenderingBufferInterface& rend_buf) const {
    return _memo_id != 0 ? rend_buf.use_blit_memo() : nullptr;
  }
  void draw_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                         const Rect& src_clip, float alpha) const {
    if (BlitMemo* memo_ptr = use_memo(rend_buf)) {
      BlitMemo::Call call;
      call._data_id = _memo_id;
      call._dest = Rect(0, 0, size._x, size._y);
      call._src_clip = src_clip;
      call._mode = MODE_SUBPIX;
      call._x = KeptSpan::bits(x);
      call._y = KeptSpan::bits(y);
      call._alpha = KeptSpan::bits(alpha);
      memo_ptr->draw(call, pic_ops::subpix_span(*this, x, y, size, rend_buf, src_clip), rend_buf, [&] {
        pic_ops::blit_subpix_alpha_common(*this, _src, x, y, size, rend_buf, src_clip, alpha);
      });
      return;
    }
    pic_ops::blit_subpix_alpha_common(*this, _src, x, y, size, rend_buf, src_clip, alpha);
  }
  void blit_plain(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
    if constexpr (Src::HAS_ALPHA) {
      if (_runs.is_built()) {
        pic_ops::blit_by_runs(*this, _src, _runs, dest, rend_buf, src_clip);
        return;
      }
    }
    pic_ops::blit_rule(*this, _src, dest, rend_buf, src_clip);
  }

  Src _src;
  AlphaRuns _runs;
  std::uint64_t _memo_id = 0;  // BlitMemo's: 0 for pixels that may change
};

}  // namespace direzi
