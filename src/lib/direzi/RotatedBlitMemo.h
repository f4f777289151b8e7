#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"
#include "direzi/KeptSpan.h"
#include "direzi/Rect.h"

#include <cstdint>

namespace direzi {

class Picture;
class PicDataInterface;
class RenderingBufferInterface;

// Draws pictures as blit_rotate_opacity does, and keeps, for the last few sets of arguments,
// the buffer pixels that the rotated blit may change as they were before and after it (KeptSpan,
// as the window buffer's BlitMemo keeps those of the other blits of a picture). Drawn
// again with the same arguments over the same pixels, the pixels are put back as they came out,
// without resampling the picture: a knob shown at the same value in every redraw, in each of
// the tiles it lies in. The pictures' pixels must not change while the memo knows them; clear()
// forgets every blit.
class RotatedBlitMemo {
 public:
  void draw(const Picture& pic, float x, float y, const Coord2D& size, float angle,
            RenderingBufferInterface& buf, float a);
  void clear();

 private:
  class Call {
   public:
    bool operator==(const Call& other) const = default;

    const PicDataInterface* _data_ptr = nullptr;
    Rect _pic_box;
    Rect _src_clip;
    // The floats' bits: the same bits, the same blit.
    std::uint32_t _x = 0;
    std::uint32_t _y = 0;
    std::uint32_t _angle = 0;
    std::uint32_t _a = 0;
    Coord2D _size;
    Coord2D _buf_size;
  };

  static constexpr int NBR_ENTRIES = 4;  // the tiles a knob smaller than a tile can lie in

  KeptCalls<Call, NBR_ENTRIES> _kept;
  // The clip's and the buffer's sizes of the last draw that worked the room out (a buffer of
  // no pixels gives no room whatever the clip).
  Coord2D _room_clip_size;
  Coord2D _room_buf_size;
};

}  // namespace direzi
