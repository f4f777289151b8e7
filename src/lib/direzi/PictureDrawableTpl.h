#pragma once

#include "direzi/PictureDrawableInterface.h"

#include <cstddef>
#include <memory>

namespace direzi {

// An owned buffer (pixels not initialised) drawn into like a tile and blitted like a picture
// through its pixel data. Instantiated with AlphaPicData24.
template <class PD>
class PictureDrawableTpl : public PictureDrawableInterface {
public:
  explicit PictureDrawableTpl(const Coord2D& size)
      : PictureDrawableInterface(size),
        _nbr_pix(std::size_t(size._x > 0 ? size._x : 0) * std::size_t(size._y > 0 ? size._y : 0)),
        _pix_arr(_nbr_pix > 0 ? new AlphaRGB[_nbr_pix] : nullptr),
        _pic_data(size, _pix_arr.get()) {}

  AlphaRGB* get_data_ptr() override { return _pix_arr.get(); }
  // Never shown directly.
  void blit(const Coord2D&, const Coord2D&) override {}
  PicDataInterface& do_use_pic_data() override { return _pic_data; }

private:
  std::size_t _nbr_pix;
  std::unique_ptr<AlphaRGB[]> _pix_arr;
  PD _pic_data;
};

}  // namespace direzi
