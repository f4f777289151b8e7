#include "direzi/AlphaPicData24.h"
#include "direzi/Picture.h"
#include "direzi/RotatedBlitMemo.h"
#include "direzi/WidgetDraw.h"
#include "support/AllocCounter.h"
#include "support/direzi/NoisePixels.h"
#include "support/direzi/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::Rect;
using zolt_test::PixelBuffer;
using zolt_test::fill_noise;

// Counts its rotated blits (the resampling the memo saves).
class CountingData : public direzi::AlphaPicData24 {
 public:
  using AlphaPicData24::AlphaPicData24;
  void blit_rotate(float x, float y, const Coord2D& size, float angle,
                   direzi::RenderingBufferInterface& rend_buf, const Rect& src_clip) const override {
    ++_nbr_rotations;
    AlphaPicData24::blit_rotate(x, y, size, angle, rend_buf, src_clip);
  }
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle,
                         direzi::RenderingBufferInterface& rend_buf, const Rect& src_clip,
                         float alpha) const override {
    ++_nbr_rotations;
    AlphaPicData24::blit_rotate_alpha(x, y, size, angle, rend_buf, src_clip, alpha);
  }
  mutable int _nbr_rotations = 0;
};

constexpr int PW = 21;
constexpr int PH = 17;

// A picture of noise with clear, opaque and part-transparent pixels, held by its hot point in
// the middle, over data that counts its rotated blits.
class NoisePicture {
 public:
  explicit NoisePicture(std::uint32_t seed)
      : _pix(zolt_test::noise_pixels(PW, PH, seed, [](int x, int y, std::uint32_t v) {
          return (x + y) % 7 == 0 ? 0u : (x * y) % 4 == 1 ? v >> 24 : 255u;
        })),
        _data(Coord2D(PW, PH), _pix.data()) {
    _pic.set_data(_data);
    _pic.set_hot(Coord2D(PW / 2, PH / 2));
  }
  std::vector<AlphaRGB> _pix;
  CountingData _data;
  direzi::Picture _pic;
};

}  // namespace

// A series of draws through one memo, each over a buffer that a plain draw gets too: every
// buffer must come out as the plain draw leaves it, and the picture is resampled exactly where
// the memo cannot know the result (a first draw, pixels underneath changed, other arguments,
// a set of arguments pushed out by four others, the clip changed).
TEST(RotatedBlitMemoTest, PutsBackWhatTheRotatedBlitDrewAndNothingElse) {
  NoisePicture np(5);
  const CountingData& data = np._data;
  direzi::Picture& pic = np._pic;

  struct Step {
    float _x;
    float _y;
    float _angle;
    float _alpha;
    std::uint32_t _seed;  // the buffer underneath
    Rect _clip;
    bool _resample;
    bool _shows;  // the plain draw changes the buffer
  };
  const Rect whole(0, 0, PW, PH);
  const Rect part(2, 3, 18, 15);
  const Step steps[] = {
      {-20.0f, -14.0f, 0.7f, 1.0f, 1, whole, true, true},   // first draw
      {-20.0f, -14.0f, 0.7f, 1.0f, 1, whole, false, true},  // the same over the same pixels
      {-20.0f, -14.0f, 0.7f, 1.0f, 2, whole, true, true},   // the pixels underneath changed
      {-20.0f, -14.0f, 0.7f, 1.0f, 2, whole, false, true},
      {-20.0f, -14.0f, 0.7001f, 1.0f, 2, whole, true, true},   // another angle
      {-20.0f, -14.0f, 0.7001f, 0.5f, 2, whole, true, true},   // another opacity
      {-20.5f, -14.0f, 0.7001f, 0.5f, 2, whole, true, true},   // another position
      {3.0f, -14.0f, 0.7001f, 0.5f, 2, whole, true, true},     // cut by the left edge (the next tile)
      {-20.0f, -14.0f, 0.7001f, 0.5f, 2, whole, false, true},  // both kept
      {3.0f, -14.0f, 0.7001f, 0.5f, 2, whole, false, true},
      {-40.0f, -30.0f, -2.3f, 1.0f, 2, whole, true, true},  // cut by the bottom right corner
      {-5.0f, -40.0f, 2.0f, 1.0f, 2, whole, true, true},    // cut by the bottom edge
      {-20.5f, -14.0f, 0.7001f, 0.5f, 2, whole, false,
       true},  // kept; the one before pushed out by the two last
      {-20.0f, -14.0f, 0.7001f, 0.5f, 2, whole, true, true},
      {-20.0f, -14.0f, 0.7001f, 0.5f, 2, part, true, true},  // the picture's clip changed
      {-20.0f, -14.0f, 0.7001f, 0.5f, 2, part, false, true},
      {-20.0f, -14.0f, 0.0f, 1.0f, 2, part, false, true},     // upright: the sub-pixel blit, drawn each time
      {-20.0f, -14.0f, 1.0f, 0.001f, 2, part, false, false},  // too faint to draw
      {-90.0f, -14.0f, 1.0f, 1.0f, 2, part, true, false},     // off the buffer: passed through
  };
  PixelBuffer memo_buf(Coord2D(40, 32));
  PixelBuffer plain_buf(Coord2D(40, 32));
  direzi::RotatedBlitMemo memo;
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    pic.set_src_clipper(s._clip);
    fill_noise(memo_buf, s._seed);
    fill_noise(plain_buf, s._seed);
    const Coord2D size(40, 32);
    direzi::blit_rotate_opacity(pic, s._x, s._y, size, s._angle, plain_buf, s._alpha);
    const int before = data._nbr_rotations;
    memo.draw(pic, s._x, s._y, size, s._angle, memo_buf, s._alpha);
    EXPECT_EQ(data._nbr_rotations - before, s._resample ? 1 : 0);
    PixelBuffer under(Coord2D(40, 32));
    fill_noise(under, s._seed);
    EXPECT_EQ(std::memcmp(under._pix_arr.data(), plain_buf._pix_arr.data(), under._pix_arr.size() * 4) != 0,
              s._shows);
    EXPECT_EQ(std::memcmp(memo_buf._pix_arr.data(), plain_buf._pix_arr.data(), memo_buf._pix_arr.size() * 4),
              0);
  }
  // Forgotten: drawn again.
  memo.clear();
  const int before = data._nbr_rotations;
  memo.draw(pic, -20.0f, -14.0f, Coord2D(40, 32), 0.7001f, memo_buf, 0.5f);
  EXPECT_EQ(data._nbr_rotations - before, 1);
}

// A knob shown first at its centre (upright, the sub-pixel blit) or hidden, then turned: the
// memo's block is made at that first draw, so the redraws that turn it allocate nothing.
TEST(RotatedBlitMemoTest, TurningAfterAnUprightOrHiddenFirstDrawAllocatesNothing) {
  const std::vector<AlphaRGB> pix(PW * PH, AlphaRGB(200, 100, 50, 255));
  const CountingData data(Coord2D(PW, PH), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  pic.set_hot(Coord2D(PW / 2, PH / 2));
  const Coord2D size(40, 32);
  for (const float first_alpha : {1.0f, 0.0f}) {
    SCOPED_TRACE(first_alpha);
    PixelBuffer buf(size);
    direzi::RotatedBlitMemo memo;
    memo.draw(pic, -20.0f, -14.0f, size, 0.0f, buf, first_alpha);
    zolt::test::AllocCounter count;
    for (const float angle : {0.5f, 1.7f, -2.9f, 3.1f}) memo.draw(pic, -20.0f, -14.0f, size, angle, buf, 1.0f);
    EXPECT_EQ(count.count(), 0);
  }
}

// The room follows the clip and the buffer: a draw of a larger clip, or into a larger buffer,
// than the memo has seen makes a block it fits in, so that the same draw again is put back
// (and comes out as the plain draw leaves it) rather than resampled each time.
TEST(RotatedBlitMemoTest, ALargerClipOrBufferThanSeenIsKeptToo) {
  NoisePicture np(9);
  direzi::RotatedBlitMemo memo;
  // The clip, then the buffer's size.
  const std::pair<Rect, Coord2D> steps[] = {
      {Rect(8, 7, 12, 10), Coord2D(40, 32)},  // a small clip first
      {Rect(0, 0, PW, PH), Coord2D(40, 32)},  // the whole picture
      {Rect(0, 0, PW, PH), Coord2D(12, 10)},  // a buffer smaller than the span
      {Rect(0, 0, PW, PH), Coord2D(64, 48)},  // and larger again
  };
  int n = 0;
  for (const auto& [clip, buf_size] : steps) {
    SCOPED_TRACE(n++);
    np._pic.set_src_clipper(clip);
    PixelBuffer plain_buf(buf_size);
    fill_noise(plain_buf, 3);
    direzi::blit_rotate_opacity(np._pic, -20.0f, -14.0f, buf_size, 0.9f, plain_buf, 1.0f);
    for (int k = 0; k < 2; ++k) {
      PixelBuffer memo_buf(buf_size);
      fill_noise(memo_buf, 3);
      const int before = np._data._nbr_rotations;
      memo.draw(np._pic, -20.0f, -14.0f, buf_size, 0.9f, memo_buf, 1.0f);
      EXPECT_EQ(np._data._nbr_rotations - before, k == 0 ? 1 : 0) << "draw " << k;
      EXPECT_EQ(std::memcmp(memo_buf._pix_arr.data(), plain_buf._pix_arr.data(), memo_buf._pix_arr.size() * 4), 0);
    }
  }
}
