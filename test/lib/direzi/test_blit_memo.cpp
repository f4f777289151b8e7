#include "direzi/AlphaPicData24.h"
#include "direzi/BlitMemo.h"
#include "direzi/Picture.h"
#include "support/direzi/NoisePixels.h"
#include "support/direzi/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::Rect;
using zolt_test::PixelBuffer;
using zolt_test::fill_noise;

// A buffer that keeps a memo of the blits drawn into it, as a window's does.
class MemoBuffer : public PixelBuffer {
public:
  explicit MemoBuffer(Coord2D size) : PixelBuffer(size) { set_blit_memo(&_memo); }
  direzi::BlitMemo _memo;
};

}  // namespace

// A series of blits of a part-transparent picture into a buffer with a memo, each beside the
// same blit into a buffer without one, both over the same pixels: every buffer must come out
// as the plain one, and the blit is put back exactly where nothing it depends on changed
// (the pixels underneath, where it lands, its source clip, its opacity or sub-pixel position).
TEST(BlitMemoTest, PutsBackWhatTheBlitDrewAndNothingElse) {
  constexpr int PW = 24;
  constexpr int PH = 20;
  // Transparent corners, an opaque middle, every alpha in between around it.
  const std::vector<AlphaRGB> pix = zolt_test::noise_pixels(PW, PH, 3, [](int x, int y, std::uint32_t v) {
    const int d = std::abs(2 * x - PW) + std::abs(2 * y - PH);
    return d > 30 ? 0u : d < 8 ? 255u : v >> 24;
  });
  direzi::AlphaPicData24 data(Coord2D(PW, PH), pix.data());
  data.index_runs();
  ASSERT_TRUE(data.takes_memo());
  direzi::Picture pic;
  pic.set_data(data);

  enum class Kind { BLIT, ALPHA, SUBPIX };
  struct Step {
    bool _new_pass;
    std::uint32_t _seed;  // the buffer underneath
    Kind _kind;
    float _x;
    float _y;
    Rect _clip;
    float _alpha;
    bool _put_back;
    bool _touch = false;  // one pixel underneath changed, low in the picture's place
  };
  const Rect whole(0, 0, PW, PH);
  const Rect part(3, 2, 20, 17);
  const Step steps[] = {
      {true, 1, Kind::BLIT, 4, 5, whole, 1, false},   // first blit
      {true, 1, Kind::BLIT, 4, 5, whole, 1, true},    // the same over the same pixels
      {true, 2, Kind::BLIT, 4, 5, whole, 1, false},   // the pixels underneath changed
      {true, 2, Kind::BLIT, 4, 5, whole, 1, true},
      {true, 2, Kind::BLIT, 4, 5, whole, 1, false, true},  // the rows above it are the same
      {true, 2, Kind::BLIT, 4, 5, whole, 1, true, true},
      {true, 2, Kind::BLIT, 4, 5, whole, 1, false},
      {false, 2, Kind::BLIT, 30, 5, whole, 1, false},  // a second place, cut by the right edge
      {true, 2, Kind::BLIT, 4, 5, whole, 1, true},     // both kept
      {false, 2, Kind::BLIT, 30, 5, whole, 1, true},
      {true, 2, Kind::BLIT, -6, -4, whole, 1, false},  // cut by the top left corner of the tile
      {true, 2, Kind::BLIT, -6, -4, whole, 1, true},
      {true, 2, Kind::BLIT, 4, 5, part, 1, false},  // another source clip
      {true, 2, Kind::BLIT, 4, 5, part, 1, true},
      {true, 2, Kind::ALPHA, 4, 5, part, 0.5f, false},  // an opacity
      {true, 2, Kind::ALPHA, 4, 5, part, 0.5f, true},
      {true, 2, Kind::ALPHA, 4, 5, part, 0.25f, false},  // another opacity
      {true, 2, Kind::SUBPIX, 4.5f, 5.25f, whole, 1, false},  // a sub-pixel position
      {true, 2, Kind::SUBPIX, 4.5f, 5.25f, whole, 1, true},
      {true, 2, Kind::SUBPIX, 4.5f, 5.5f, whole, 1, false},  // another one
      {true, 3, Kind::SUBPIX, 4.5f, 5.5f, whole, 1, false},
      {true, 2, Kind::BLIT, 60, 5, whole, 1, false},  // off the buffer: nothing to keep
  };
  const Coord2D size(48, 40);
  MemoBuffer memo_buf(size);
  PixelBuffer plain_buf(size);
  PixelBuffer under(size);
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    if (s._new_pass) memo_buf._memo.begin_pass();
    pic.set_src_clipper(s._clip);
    fill_noise(memo_buf, s._seed);
    fill_noise(plain_buf, s._seed);
    fill_noise(under, s._seed);
    if (s._touch) {
      for (PixelBuffer* b : {static_cast<PixelBuffer*>(&memo_buf), &plain_buf, &under}) b->at(12, 22) = AlphaRGB(1, 2, 3, 4);
    }
    const std::int64_t before = memo_buf._memo.get_nbr_put_back();
    for (direzi::RenderingBufferInterface* b : {static_cast<direzi::RenderingBufferInterface*>(&plain_buf),
                                                static_cast<direzi::RenderingBufferInterface*>(&memo_buf)}) {
      // The buffer's area where the picture's top left corner is (x, y).
      const Rect area(-int(s._x), -int(s._y), size._x - int(s._x), size._y - int(s._y));
      switch (s._kind) {
      case Kind::BLIT:
        pic.blit(area, *b);
        break;
      case Kind::ALPHA:
        pic.blit_alpha(area, *b, s._alpha);
        break;
      case Kind::SUBPIX:
        pic.blit_subpix(-s._x, -s._y, size, *b);
        break;
      }
    }
    EXPECT_EQ(memo_buf._memo.get_nbr_put_back() - before, s._put_back ? 1 : 0);
    EXPECT_EQ(std::memcmp(memo_buf._pix_arr.data(), plain_buf._pix_arr.data(), plain_buf._pix_arr.size() * 4), 0);
    const bool shows = s._x < 48;
    EXPECT_EQ(std::memcmp(under._pix_arr.data(), plain_buf._pix_arr.data(), under._pix_arr.size() * 4) != 0, shows);
  }
  // Forgotten: drawn again.
  memo_buf._memo.clear();
  memo_buf._memo.begin_pass();
  const std::int64_t before = memo_buf._memo.get_nbr_put_back();
  fill_noise(memo_buf, 2);
  pic.blit(Rect(-4, -5, 44, 35), memo_buf);
  EXPECT_EQ(memo_buf._memo.get_nbr_put_back(), before);
}

// Pixel data that is not marked as never changing (made in code, drawn into later) takes no
// memo: a change of its pixels shows at the next blit.
TEST(BlitMemoTest, DataWhosePixelsMayChangeIsDrawnEachTime) {
  std::vector<AlphaRGB> pix(16 * 16, AlphaRGB(10, 20, 30, 128));
  const direzi::AlphaPicData24 data(Coord2D(16, 16), pix.data());
  EXPECT_FALSE(data.takes_memo());
  direzi::Picture pic;
  pic.set_data(data);
  MemoBuffer buf(Coord2D(32, 32));
  for (int k = 0; k < 2; ++k) {
    buf._memo.begin_pass();
    fill_noise(buf, 1);
    pic.blit(Rect(0, 0, 16, 16), buf);
  }
  pix[0] = AlphaRGB(200, 200, 200, 255);
  buf._memo.begin_pass();
  fill_noise(buf, 1);
  pic.blit(Rect(0, 0, 16, 16), buf);
  EXPECT_EQ(std::memcmp(&buf.at(0, 0), &pix[0], sizeof(AlphaRGB)), 0);
  EXPECT_EQ(buf._memo.get_nbr_put_back(), 0);
}
