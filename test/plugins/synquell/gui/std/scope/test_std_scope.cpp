// The standard edition's scope control: the gamma table of its renderer and the opaque blend of
// trace pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include <GuiOscilloScope.h>

namespace {

TEST(StdScope, GammaTableRows) {
  GuiOscilloScope scope(direzi::Coord2D(118, 50));  // the first renderer fills the table
  const std::uint8_t* gamma = direzi::OscilloRendererOpaque::_gamma_table;
  for (auto [i, g] : {std::pair{0, 0}, {1, 5}, {8, 23}, {64, 97}, {128, 158}, {254, 255}, {255, 255}}) {
    EXPECT_EQ(int(gamma[i]), g) << i;
  }
}

// The opaque blend: each colour byte moves toward the trace colour by (difference x w) >> 8,
// an arithmetic shift; the alpha byte is never touched.
TEST(StdScope, OpaqueBlendCases) {
  const struct {
    direzi::AlphaRGB pix, colour;
    int w;
    int r, g, b;
  } cases[] = {
      // The fill hit at full weight by the drawing colour: one step short on every rising channel.
      {{18, 50, 18, 0}, {109, 255, 128, 255}, 255, 127, 254, 108},
      {{18, 50, 18, 0}, {109, 255, 128, 255}, 0, 18, 50, 18},
      // Falling channels reach the colour at full weight; weight 1 drops a step above, not below.
      {{255, 255, 255, 7}, {0, 0, 0, 255}, 255, 0, 0, 0},
      {{10, 9, 10, 7}, {9, 10, 9, 255}, 1, 9, 9, 9},
  };
  for (const auto& c : cases) {
    direzi::AlphaRGB p = c.pix;
    direzi::PixBlenderOpaque::blend(p, c.colour, c.w);
    EXPECT_EQ(int(p._r), c.r) << c.w;
    EXPECT_EQ(int(p._g), c.g) << c.w;
    EXPECT_EQ(int(p._b), c.b) << c.w;
    EXPECT_EQ(int(p._a), int(c.pix._a)) << c.w;
  }
}

}  // namespace
