#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/AlphaRuns.h"
#include "direzi/FontInterface.h"
#include "direzi/OutlineRect.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"
#include "direzi/PicDataOps.h"
#include "direzi/Picture.h"
#include "direzi/direzi_fnc.h"
#include "support/direzi/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using direzi::AlphaP;
using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::Rect;
using zolt_test::argb;
using zolt_test::PixelBuffer;

// One blend of a single source pixel over a single buffer pixel, for each kind.
std::uint32_t blend_one(int kind, int op, std::uint32_t src_word, std::uint32_t buf_word) {
  PixelBuffer buf(Coord2D(1, 1), argb(buf_word));
  const AlphaRGB s = argb(src_word);
  const AlphaRGB pal[1] = {AlphaRGB(s._b, s._g, s._r, s._a)};
  const unsigned char idx[1] = {0};
  AlphaP ap[1];
  ap[0]._index = 0;
  ap[0]._alpha = s._a;
  const direzi::PicData24 d24(Coord2D(1, 1), &s);
  const direzi::PicData8 d8(Coord2D(1, 1), idx, pal);
  const direzi::AlphaPicData24 a24(Coord2D(1, 1), &s);
  const direzi::AlphaPicData8 a8(Coord2D(1, 1), ap, pal);
  const direzi::PicDataInterface* kinds[4] = {&d24, &d8, &a24, &a8};
  const Rect r(0, 0, 1, 1);
  switch (op) {
  case 0:
    kinds[kind]->blit(r, buf, r);
    break;
  case 1:
    kinds[kind]->multiply(r, buf, r);
    break;
  default:
    kinds[kind]->add(r, buf, r);
    break;
  }
  return buf.word(0, 0);
}

TEST(PicDataTest, BlendTablesOfTheFourKinds) {
  enum { D24, D8, A24, A8 };
  enum { BLIT, MUL, ADD };
  const struct {
    int kind;
    int op;
    std::uint32_t src;
    std::uint32_t buf;
    std::uint32_t expected;
  } cases[] = {
      // Opaque kinds copy whole words, byte 3 included, and ignore it when blending.
      {D24, BLIT, 0x12345678, 0xFF000000, 0x12345678},
      {D8, BLIT, 0x12345678, 0xFF000000, 0x12345678},
      {D24, MUL, 0x00FFFFFF, 0x7FFF8040, 0x7FFE7F3F},
      {D8, MUL, 0x00808080, 0x11FF0080, 0x117F0040},
      {D24, ADD, 0x00F01020, 0x3320F0FF, 0x33FFFFFF},
      {D8, ADD, 0x00010203, 0x00101010, 0x00111213},
      // Alpha 128: 24-bit weighs s by a and d by 255 - a; 8-bit moves d toward s by a / 256.
      {A24, BLIT, 0x80FF00FF, 0x1100FF00, 0x117F7E7F},
      {A8, BLIT, 0x80FF00FF, 0x1100FF00, 0x117F7F7F},
      // Alpha 255 copies the word; alpha 0 leaves the pixel.
      {A24, BLIT, 0xFF102030, 0x00AABBCC, 0xFF102030},
      {A8, BLIT, 0xFF102030, 0x00AABBCC, 0xFF102030},
      {A24, BLIT, 0x00102030, 0x44AABBCC, 0x44AABBCC},
      {A8, MUL, 0x00102030, 0x44AABBCC, 0x44AABBCC},
      {A24, MUL, 0xFFFFFFFF, 0x00FF80FF, 0x00FE7FFE},
      {A8, MUL, 0x80000000, 0x00FF80FF, 0x007F407F},
      {A24, ADD, 0xFF808080, 0x00F01010, 0x00FF9090},
      {A8, ADD, 0x80FFFFFF, 0x00000000, 0x007F7F7F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blend_one(c.kind, c.op, c.src, c.buf), c.expected)
        << std::hex << "kind " << c.kind << " op " << c.op << " src " << c.src << " buf " << c.buf;
  }
}

TEST(PicDataTest, IntegerClipDrawsOnlyTheClippedBlock) {
  std::vector<AlphaRGB> pix(4 * 3);
  for (int i = 0; i < 12; ++i) {
    pix[i] = AlphaRGB(std::uint8_t(10 + i), 0, 0, 255);
  }
  const direzi::PicData24 data(Coord2D(4, 3), pix.data());
  PixelBuffer buf(Coord2D(3, 3));
  // Picture pixel (1, 0) on buffer pixel (0, 0); the clip keeps columns 2..3 and rows 1..2.
  data.blit(Rect(1, 0, 4, 3), buf, Rect(2, 1, 4, 3));
  const int expected[3][3] = {{0, 0, 0}, {0, 16, 17}, {0, 20, 21}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(buf.at(x, y)._b, expected[y][x]) << x << "," << y;
    }
  }
  // A dest wholly outside the clip draws nothing.
  PixelBuffer untouched(Coord2D(3, 3));
  data.blit(Rect(10, 10, 13, 13), untouched, Rect(0, 0, 4, 3));
  for (const auto& p : untouched._pix_arr) {
    EXPECT_EQ(p._b, 0);
  }
}

// The opaque 24-bit blit copies a block whose rows follow one another with no gap in the
// picture and in the buffer at once, others row by row: in buffers as wide as the picture, wider,
// of a wider stride and narrower, with clips or edges that cut rows off the top and bottom alone
// or columns too, every pixel inside must be the picture's and every other one untouched.
TEST(PicDataTest, OpaqueBlitOfRowsWithNoGapDrawsWhatTheRowsDraw) {
  constexpr int W = 7;
  constexpr int H = 5;
  std::vector<AlphaRGB> pix(W * H);
  for (int i = 0; i < W * H; ++i) {
    pix[std::size_t(i)] = AlphaRGB(std::uint8_t(i + 1), std::uint8_t(3 * i), std::uint8_t(200 - i), 255);
  }
  const direzi::PicData24 data(Coord2D(W, H), pix.data());
  struct Case {
    int _buf_w;
    int _stride;
    int _dx;
    int _dy;
    Rect _clip;
  };
  const Case cases[] = {
      {W, 0, 0, 0, Rect(0, 0, W, H)},        // the whole picture, one block
      {W, 0, 0, 1, Rect(0, 2, W, 4)},        // rows cut off the top and bottom, one block
      {W, 0, 0, -2, Rect(0, 0, W, H)},       // moved down: the buffer's bottom cuts, one block
      {W, 0, 0, 0, Rect(1, 0, W, H)},        // a column cut off: row by row
      {W, W + 3, 0, 0, Rect(0, 0, W, H)},    // rows of the buffer further apart
      {W + 2, 0, -1, 1, Rect(0, 0, W, H)},   // a wider buffer
      {W - 2, 0, 0, 0, Rect(0, 0, W, H)},    // a narrower buffer: its right edge cuts the rows
      {W, 0, 2, 0, Rect(0, 0, W, H)},        // moved left: the buffer's edge cuts the rows
  };
  const AlphaRGB fill(9, 9, 9, 9);
  for (const Case& c : cases) {
    PixelBuffer buf(Coord2D(c._buf_w, H), fill, c._stride);
    // Buffer pixel (x, y) shows picture pixel (x + dx, y + dy).
    data.blit(Rect(c._dx, c._dy, c._dx + c._buf_w, c._dy + H), buf, c._clip);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < std::max(c._stride, c._buf_w); ++x) {
        const int px = x + c._dx;
        const int py = y + c._dy;
        const bool in =
            x < c._buf_w && px >= c._clip._x1 && px < c._clip._x2 && py >= c._clip._y1 && py < c._clip._y2;
        const AlphaRGB want = in ? pix[std::size_t(py * W + px)] : fill;
        const AlphaRGB got = buf.at(x, y);
        EXPECT_TRUE(got._b == want._b && got._g == want._g && got._r == want._r && got._a == want._a)
            << "buffer " << c._buf_w << " stride " << c._stride << " at " << c._dx << "," << c._dy << " clip "
            << c._clip._x1 << "," << c._clip._y1 << " pixel " << x << "," << y;
      }
    }
  }
}

// A 13 x 6 picture of every alpha mix, row by row, with colours that differ from pixel to pixel.
constexpr int MIX_W = 13;
constexpr int MIX_H = 6;

std::vector<AlphaRGB> mixed_alpha_pixels() {
  constexpr int W = MIX_W;
  constexpr int H = MIX_H;
  const std::uint8_t rows[H][W] = {
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},  // opaque
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                          // transparent
      {255, 255, 255, 255, 255, 128, 0, 0, 0, 0, 0, 1, 255},            // runs of each kind
      {1, 254, 255, 255, 0, 255, 0, 64, 64, 255, 255, 255, 0},          // short runs
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 7},  // opaque but the last
      {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255},                // transparent then opaque
  };
  std::vector<AlphaRGB> pix(W * H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const auto v = std::uint32_t(y * W + x) * 2654435761u;
      pix[std::size_t(y * W + x)] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24), rows[y][x]);
    }
  }
  return pix;
}

// The 24-bit alpha blit copies opaque runs whole, skips transparent ones and blends the pixels
// between: on rows of every mix, an odd width and blocks cut by the clip or the buffer's edge,
// it must give what the pixel rule gives pixel by pixel.
TEST(PicDataTest, AlphaBlitByRunsMatchesThePixelRule) {
  constexpr int W = MIX_W;
  constexpr int H = MIX_H;
  const std::vector<AlphaRGB> pix = mixed_alpha_pixels();
  const direzi::AlphaPicData24 data(Coord2D(W, H), pix.data());
  const AlphaRGB fill(0x30, 0x60, 0x90, 0x42);
  const struct {
    Coord2D buf_size;
    Rect dest;
    Rect clip;
  } cases[] = {
      {Coord2D(W, H), Rect(0, 0, W, H), Rect(0, 0, W, H)},          // whole picture
      {Coord2D(20, 9), Rect(-3, -2, 17, 7), Rect(0, 0, W, H)},      // inside a larger buffer
      {Coord2D(7, 4), Rect(3, 1, 10, 5), Rect(0, 0, W, H)},         // cut by the buffer's edge
      {Coord2D(9, 5), Rect(-6, -1, 3, 4), Rect(0, 0, W, H)},        // partly left of the buffer
      {Coord2D(W, H), Rect(0, 0, W, H), Rect(3, 1, 10, 6)},         // clip inside the runs
      {Coord2D(5, 3), Rect(4, 2, 9, 5), Rect(1, 2, 11, 5)},         // clip and buffer's edge
      {Coord2D(W, H), Rect(1, 0, W + 1, H), Rect(0, 0, W, H)},      // one column short
  };
  for (const auto& c : cases) {
    PixelBuffer got(c.buf_size, fill);
    data.blit(c.dest, got, c.clip);
    PixelBuffer want(c.buf_size, fill);
    for (int by = 0; by < c.buf_size._y; ++by) {
      for (int bx = 0; bx < c.buf_size._x; ++bx) {
        const int px = c.dest._x1 + bx;
        const int py = c.dest._y1 + by;
        if (px < std::max(c.dest._x1, c.clip._x1) || px >= std::min(c.dest._x2, c.clip._x2) ||
            py < std::max(c.dest._y1, c.clip._y1) || py >= std::min(c.dest._y2, c.clip._y2)) {
          continue;
        }
        const AlphaRGB& sp = pix[std::size_t(py * W + px)];
        AlphaRGB& d = want.at(bx, by);
        const int a = sp._a;
        if (a == 255) {
          d = sp;
        } else if (a != 0) {
          d._b = std::uint8_t((sp._b * a + d._b * (255 - a)) >> 8);
          d._g = std::uint8_t((sp._g * a + d._g * (255 - a)) >> 8);
          d._r = std::uint8_t((sp._r * a + d._r * (255 - a)) >> 8);
        }
      }
    }
    for (int by = 0; by < c.buf_size._y; ++by) {
      for (int bx = 0; bx < c.buf_size._x; ++bx) {
        EXPECT_EQ(got.word(bx, by), want.word(bx, by))
            << "dest (" << c.dest._x1 << ", " << c.dest._y1 << ") buffer pixel (" << bx << ", " << by << ")";
      }
    }
  }
}

// The rows of an alpha picture in runs: transparent and opaque runs of MIN_RUN pixels or more
// stand alone, shorter ones join the mixed stretch beside them; a span cuts the runs it meets.
TEST(AlphaRunsTest, RunsOfARowAndTheirCutToASpan) {
  static_assert(direzi::AlphaRuns::MIN_RUN == 16, "the rows below are drawn for runs of 16");
  const auto row = [](std::initializer_list<std::pair<int, std::uint8_t>> parts) {
    std::vector<std::uint8_t> v;
    for (const auto& [n, a] : parts) {
      v.insert(v.end(), std::size_t(n), a);
    }
    return v;
  };
  const struct {
    std::vector<std::uint8_t> alphas;
    int x0;
    int x1;
    const char* want;
  } cases[] = {
      {row({{20, 255}}), 0, 20, "O0-20"},
      {row({{20, 0}}), 0, 20, "C0-20"},
      {row({{15, 0}, {16, 255}}), 0, 31, "M0-15 O15-31"},          // a transparent run one short
      {row({{16, 0}, {15, 255}, {3, 9}}), 0, 34, "C0-16 M16-34"},  // an opaque one
      {row({{20, 255}, {1, 128}, {20, 255}}), 0, 41, "O0-20 M20-21 O21-41"},
      {row({{20, 255}, {1, 128}, {20, 255}}), 19, 22, "O19-20 M20-21 O21-22"},  // cut inside each
      {row({{20, 255}, {1, 128}, {20, 255}}), 25, 26, "O25-26"},                // inside the last
      {row({{3, 255}, {3, 0}, {3, 255}, {8, 254}, {17, 0}}), 0, 34, "M0-17 C17-34"},
      {row({{1, 1}}), 0, 1, "M0-1"},
  };
  for (const auto& c : cases) {
    // Two rows, the second the first reversed, so that each row is found by its own index.
    const int w = int(c.alphas.size());
    std::vector<std::uint8_t> pix(std::size_t(2 * w) * 2);
    for (int x = 0; x < w; ++x) {
      pix[std::size_t(2 * x + 1)] = c.alphas[std::size_t(x)];
      pix[std::size_t(2 * (2 * w - 1 - x) + 1)] = c.alphas[std::size_t(x)];
    }
    direzi::AlphaRuns runs;
    runs.build(w, 2, pix.data() + 1, 2);
    ASSERT_TRUE(runs.is_built());
    for (int y = 0; y < 2; ++y) {
      const int x0 = y == 0 ? c.x0 : w - c.x1;
      const int x1 = y == 0 ? c.x1 : w - c.x0;
      std::vector<std::string> got;
      runs.for_runs(y, x0, x1, [&](direzi::AlphaRuns::Kind k, int xb, int xe) {
        const char* name = k == direzi::AlphaRuns::Kind::CLEAR ? "C" : (k == direzi::AlphaRuns::Kind::OPAQUE ? "O" : "M");
        // The second row's runs told in the first row's columns, right to left.
        std::ostringstream run;
        run << name << (y == 0 ? xb : w - xe) << "-" << (y == 0 ? xe : w - xb);
        got.push_back(run.str());
      });
      if (y == 1) {
        std::reverse(got.begin(), got.end());
      }
      std::ostringstream joined;
      for (std::size_t i = 0; i < got.size(); ++i) {
        joined << (i == 0 ? "" : " ") << got[i];
      }
      EXPECT_EQ(joined.str(), c.want) << "row " << y << " over " << c.x0 << " .. " << c.x1;
    }
  }
}

// A picture read from a file of long transparent and opaque runs is drawn by its runs: placed
// so that the buffer's edges and the clip cut into runs of each kind, or that the block starts
// and ends inside one, both alpha kinds must give, word for word, what the pixel rule gives.
TEST(PicDataTest, BlitByTheRunsMatchesThePixelRule) {
  constexpr int W = 120;
  constexpr int H = 4;
  const std::vector<std::vector<std::pair<int, std::uint8_t>>> rows = {
      {{40, 0}, {5, 77}, {40, 255}, {2, 254}, {3, 0}, {30, 255}},  // every kind, a short run between
      {{120, 255}},
      {{120, 0}},
      {{3, 1}, {50, 255}, {50, 0}, {17, 200}},
  };
  std::vector<AlphaRGB> pix;
  std::vector<AlphaP> pix8;
  for (const auto& parts : rows) {
    for (const auto& [n, a] : parts) {
      for (int i = 0; i < n; ++i) {
        const auto v = std::uint32_t(pix.size() + 3) * 2654435761u;
        pix8.push_back(AlphaP{std::uint8_t(pix.size() % W), a});
        pix.push_back(AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24), a));
      }
    }
  }
  ASSERT_EQ(pix.size(), std::size_t(W * H));
  direzi::AlphaPicData24 data24(Coord2D(W, H), pix.data());
  data24.index_runs();
  direzi::AlphaPicData8 data8(Coord2D(W, H), pix8.data(), pix.data());
  data8.index_runs();
  ASSERT_TRUE(data24.is_run_indexed());
  ASSERT_TRUE(data8.is_run_indexed());
  const Rect whole(0, 0, W, H);
  const struct {
    Coord2D buf_size;
    int ox;  // buffer pixel of picture pixel (0, 0)
    int oy;
    Rect clip;
  } places[] = {
      {Coord2D(W + 6, H + 2), 3, 1, whole},
      {Coord2D(W, H), 0, 0, whole},
      {Coord2D(50, H), -20, 0, whole},          // the buffer cuts the first transparent and opaque runs
      {Coord2D(64, H + 1), -43, 1, whole},      // starts in the short mixed run, ends in the opaque one
      {Coord2D(W, 3), 0, -1, whole},            // the top row off the buffer
      {Coord2D(W + 1, H), 1, 0, Rect(41, 0, 86, H)},   // the clip inside runs of each kind
      {Coord2D(W, H), 0, 0, Rect(60, 1, 61, 4)},       // one column inside opaque and clear runs
      {Coord2D(7, 2), -100, -2, whole},                // a corner inside the last runs
  };
  for (int kind = 0; kind < 2; ++kind) {
    for (const auto& p : places) {
      PixelBuffer got(p.buf_size);
      for (std::size_t i = 0; i < got._pix_arr.size(); ++i) {
        const auto v = std::uint32_t(i + 11) * 40503u * 2654435761u;
        got._pix_arr[i] = AlphaRGB(std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
      }
      PixelBuffer want = got;
      const Rect dest(-p.ox, -p.oy, p.buf_size._x - p.ox, p.buf_size._y - p.oy);
      if (kind == 0) {
        data24.blit(dest, got, p.clip);
      } else {
        data8.blit(dest, got, p.clip);
      }
      for (int by = 0; by < p.buf_size._y; ++by) {
        for (int bx = 0; bx < p.buf_size._x; ++bx) {
          const int px = bx - p.ox;
          const int py = by - p.oy;
          if (px >= p.clip._x1 && px < p.clip._x2 && py >= p.clip._y1 && py < p.clip._y2) {
            const std::size_t i = std::size_t(py * W + px);
            if (kind == 0) {
              direzi::pic_ops::blend_a24(want.at(bx, by), pix[i]);
            } else {
              direzi::pic_ops::blend_a8(want.at(bx, by), pix[pix8[i]._index], pix8[i]._alpha);
            }
          }
        }
      }
      for (int by = 0; by < p.buf_size._y; ++by) {
        for (int bx = 0; bx < p.buf_size._x; ++bx) {
          ASSERT_EQ(got.word(bx, by), want.word(bx, by))
              << (kind == 0 ? "24-bit" : "8-bit") << " at (" << p.ox << ", " << p.oy << ") buffer pixel (" << bx
              << ", " << by << ")";
        }
      }
    }
  }
}

// The alpha blits of both kinds, the opaque 8-bit blit and the add go four pixels a step: on
// pictures of every width up to 17 and some beyond 32, of one alpha each (0, 1, 127, 254, 255),
// of short and long runs and of a different alpha at every pixel, placed at unaligned columns,
// cut by each edge of the buffer and of the clip, they must give, word for word, what the pixel
// rule gives pixel by pixel.
TEST(PicDataTest, FourPixelsAStepMatchThePixelRule) {
  constexpr int H = 3;
  constexpr std::uint8_t ALPHAS[] = {0, 1, 127, 254, 255};
  // Alpha of picture pixel x of row y: one value (0..4), runs of five of each value in turn (5),
  // a value of its own at every pixel (6), or opaque and transparent runs of 17 (7).
  const auto alpha_of = [&](int pattern, int x, int y) -> std::uint8_t {
    if (pattern < 5) {
      return ALPHAS[pattern];
    }
    if (pattern == 7) {
      return ((x + 5 * y) / 17) % 2 == 0 ? 255 : 0;
    }
    return pattern == 5 ? ALPHAS[(x / 5 + y) % 5] : ALPHAS[(x * 3 + y * 2 + x / 4) % 5];
  };
  std::vector<int> widths;
  for (int w = 1; w <= 17; ++w) {
    widths.push_back(w);
  }
  widths.insert(widths.end(), {32, 33, 35, 37, 40});
  int nbr_cases = 0;
  int nbr_run_pictures = 0;
  for (const int w : widths) {
    for (int pattern = 0; pattern < 8; ++pattern) {
      std::vector<AlphaRGB> pix(std::size_t(w * H));
      std::vector<AlphaP> pix8(std::size_t(w * H));
      std::vector<unsigned char> idx8(std::size_t(w * H));
      for (int y = 0; y < H; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto v = std::uint32_t(y * w + x + 1) * 2654435761u;
          const std::size_t i = std::size_t(y * w + x);
          pix[i] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24), alpha_of(pattern, x, y));
          pix8[i] = AlphaP{std::uint8_t(w * H - 1 - int(i)), pix[i]._a};
          idx8[i] = pix8[i]._index;
        }
      }
      const direzi::AlphaPicData24 data24(Coord2D(w, H), pix.data());
      const direzi::AlphaPicData8 data8(Coord2D(w, H), pix8.data(), pix.data());
      // The same pixels as a picture read from a file: drawn by the runs of their rows where
      // these save work (wide rows of long transparent or opaque runs).
      direzi::AlphaPicData24 runs24(Coord2D(w, H), pix.data());
      runs24.index_runs();
      direzi::AlphaPicData8 runs8(Coord2D(w, H), pix8.data(), pix.data());
      runs8.index_runs();
      nbr_run_pictures += int(runs24.is_run_indexed()) + int(runs8.is_run_indexed());
      const direzi::pic_ops::SrcA24 src24{pix.data()};
      const direzi::pic_ops::SrcA8 src8{pix8.data(), pix.data()};
      const direzi::PicData24 opaque24(Coord2D(w, H), pix.data());
      const direzi::pic_ops::Src24 src_opaque{pix.data()};
      const direzi::PicData8 opaque8(Coord2D(w, H), idx8.data(), pix.data());
      const struct {
        const char* name;
        std::function<void(const Rect&, PixelBuffer&, const Rect&)> draw;
        std::function<void(std::int64_t, AlphaRGB&)> rule;
      } ops[] = {
          {"24-bit blit", [&](const Rect& d, PixelBuffer& b, const Rect& c) { data24.blit(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { direzi::pic_ops::blend_a24(p, pix[std::size_t(i)]); }},
          {"8-bit blit", [&](const Rect& d, PixelBuffer& b, const Rect& c) { data8.blit(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) {
             direzi::pic_ops::blend_a8(p, pix[pix8[std::size_t(i)]._index], pix8[std::size_t(i)]._alpha);
           }},
          {"24-bit blit by runs", [&](const Rect& d, PixelBuffer& b, const Rect& c) { runs24.blit(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { direzi::pic_ops::blend_a24(p, pix[std::size_t(i)]); }},
          {"8-bit blit by runs", [&](const Rect& d, PixelBuffer& b, const Rect& c) { runs8.blit(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) {
             direzi::pic_ops::blend_a8(p, pix[pix8[std::size_t(i)]._index], pix8[std::size_t(i)]._alpha);
           }},
          {"opaque 8-bit blit", [&](const Rect& d, PixelBuffer& b, const Rect& c) { opaque8.blit(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { p = pix[idx8[std::size_t(i)]]; }},
          {"24-bit add", [&](const Rect& d, PixelBuffer& b, const Rect& c) { data24.add(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { direzi::pic_ops::add_one(src24, i, p); }},
          {"8-bit add", [&](const Rect& d, PixelBuffer& b, const Rect& c) { data8.add(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { direzi::pic_ops::add_one(src8, i, p); }},
          {"opaque add", [&](const Rect& d, PixelBuffer& b, const Rect& c) { opaque24.add(d, b, c); },
           [&](std::int64_t i, AlphaRGB& p) { direzi::pic_ops::add_one(src_opaque, i, p); }},
      };
      const Coord2D buf_size(w + 5, H + 2);
      const Rect whole(0, 0, w, H);
      const struct {
        int ox;  // buffer pixel of picture pixel (0, 0)
        int oy;
        Rect clip;
      } places[] = {
          {0, 0, whole}, {1, 1, whole}, {2, 0, whole}, {3, 2, whole},  // unaligned columns
          {-2, 0, whole},                                              // cut by the buffer's left edge
          {w + 5 - (w + 1) / 2, 1, whole},                             // by its right edge
          {1, -1, whole},                                              // by its top edge
          {2, H + 2 - 1, whole},                                       // by its bottom edge
          {1, 1, Rect(std::min(1, w - 1), 0, w, H)},                   // by the clip's left edge
          {1, 1, Rect(0, 0, std::max(1, w - 2), H)},                   // its right edge
          {1, 1, Rect(0, 1, w, H)},                                    // its top edge
          {1, 1, Rect(0, 0, w, H - 1)},                                // its bottom edge
      };
      for (const auto& op : ops) {
        for (const auto& p : places) {
          const Rect dest(-p.ox, -p.oy, buf_size._x - p.ox, buf_size._y - p.oy);
          PixelBuffer got(buf_size);
          for (std::size_t i = 0; i < got._pix_arr.size(); ++i) {
            const auto v = std::uint32_t(i + 7) * 40503u * 2654435761u;
            got._pix_arr[i] =
                AlphaRGB(std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
          }
          PixelBuffer want = got;
          op.draw(dest, got, p.clip);
          for (int by = 0; by < buf_size._y; ++by) {
            for (int bx = 0; bx < buf_size._x; ++bx) {
              const int px = bx - p.ox;
              const int py = by - p.oy;
              if (px >= p.clip._x1 && px < p.clip._x2 && py >= p.clip._y1 && py < p.clip._y2) {
                op.rule(py * w + px, want.at(bx, by));
              }
            }
          }
          ++nbr_cases;
          for (int by = 0; by < buf_size._y; ++by) {
            for (int bx = 0; bx < buf_size._x; ++bx) {
              ASSERT_EQ(got.word(bx, by), want.word(bx, by))
                  << op.name << " width " << w << " pattern " << pattern << " at (" << p.ox << ", " << p.oy
                  << ") buffer pixel (" << bx << ", " << by << ")";
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(nbr_cases, 22 * 8 * 8 * 12);
  // Some of them (the wider transparent and opaque ones) took the runs.
  EXPECT_GT(nbr_run_pictures, 0);
}

// The 24-bit alpha kind's row rule against its pixel rule: every alpha with every pair of source
// and buffer byte in each colour channel (the buffer's alpha byte too), cut into rows of odd and
// small widths so that every group of four and every end of a row meets them; then rows of
// random widths and a random alpha at each pixel (transparent, opaque or in between, so that
// groups mix the three).
TEST(PicDataTest, AlphaRowRuleMatchesThePixelRuleForEveryAlphaAndBytePair) {
  const auto check_row = [](const std::vector<AlphaRGB>& src, const std::vector<AlphaRGB>& buf, int beg, int n,
                            const char* what, int a) {
    std::vector<AlphaRGB> got(buf.begin() + beg, buf.begin() + beg + n);
    std::vector<AlphaRGB> want = got;
    direzi::pic_ops::blend_row_a24(got.data(), src.data() + beg, n);
    for (int x = 0; x < n; ++x) {
      direzi::pic_ops::blend_a24(want[std::size_t(x)], src[std::size_t(beg + x)]);
    }
    for (int x = 0; x < n; ++x) {
      const AlphaRGB& g = got[std::size_t(x)];
      const AlphaRGB& w = want[std::size_t(x)];
      if (g._b != w._b || g._g != w._g || g._r != w._r || g._a != w._a) {
        return ::testing::AssertionFailure() << what << " alpha " << a << " pixel " << beg + x << " of a row of " << n;
      }
    }
    return ::testing::AssertionSuccess();
  };
  constexpr int PAIRS = 256 * 256;
  constexpr int WIDTHS[] = {1, 2, 3, 5, 6, 7, 9, 13, 31, 64, 67};
  std::vector<AlphaRGB> src(PAIRS);
  std::vector<AlphaRGB> buf(PAIRS);
  for (int a = 0; a < 256; ++a) {
    // Pair i: source byte i & 255 and buffer byte i >> 8 in blue, the two swapped in green, and
    // in red both turned by a step that visits every pair too.
    for (int i = 0; i < PAIRS; ++i) {
      const int lo = i & 255;
      const int hi = i >> 8;
      src[std::size_t(i)] = AlphaRGB(std::uint8_t(lo), std::uint8_t(hi), std::uint8_t(lo ^ 0x5A), std::uint8_t(a));
      buf[std::size_t(i)] = AlphaRGB(std::uint8_t(hi), std::uint8_t(lo), std::uint8_t(hi ^ 0xC3), std::uint8_t(lo + hi));
    }
    int beg = 0;
    for (int k = 0; beg < PAIRS; ++k) {
      const int n = std::min(WIDTHS[std::size_t(k) % std::size(WIDTHS)], PAIRS - beg);
      ASSERT_TRUE(check_row(src, buf, beg, n, "every pair", a));
      beg += n;
    }
  }
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int row = 0; row < 4000; ++row) {
    const int n = 1 + int(next() % 70);
    std::vector<AlphaRGB> rs(static_cast<std::size_t>(n));
    std::vector<AlphaRGB> rb(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x) {
      const std::uint32_t c = next();
      const std::uint32_t k = next() % 3;
      const auto a = std::uint8_t(k == 0 ? 0 : (k == 1 ? 255 : next() & 255));
      rs[std::size_t(x)] = AlphaRGB(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), a);
      const std::uint32_t e = next();
      rb[std::size_t(x)] = AlphaRGB(std::uint8_t(e), std::uint8_t(e >> 8), std::uint8_t(e >> 16), std::uint8_t(e >> 4));
    }
    ASSERT_TRUE(check_row(rs, rb, 0, n, "random", row));
  }
}

// The blit with a global alpha (a picture drawn faded, or turned by 0) at a whole-pixel position:
// each buffer pixel moves toward its own source pixel alone, by the global weight times the
// pixel's alpha over 65536, and nothing outside the clip, the drawn size or the buffer changes.
TEST(PicDataTest, FadedBlitAtAWholePixelTakesEachPixelAlone) {
  constexpr int W = MIX_W;
  constexpr int H = MIX_H;
  const std::vector<AlphaRGB> pix = mixed_alpha_pixels();
  const direzi::AlphaPicData24 data(Coord2D(W, H), pix.data());
  const AlphaRGB fill(0x30, 0x60, 0x90, 0x42);
  const struct {
    float x;  // the picture point at buffer pixel (0, 0)
    float y;
    Coord2D size;
    Coord2D buf_size;
    Rect clip;
    float alpha;
  } cases[] = {
      {0, 0, Coord2D(W, H), Coord2D(W, H), Rect(0, 0, W, H), 1.0f},           // whole picture
      {0, 0, Coord2D(W, H), Coord2D(W, H), Rect(0, 0, W, H), 0.5f},           // half faded
      {-3, -2, Coord2D(20, 9), Coord2D(20, 9), Rect(0, 0, W, H), 1.0f},       // inside a larger buffer
      {3, 1, Coord2D(W, H), Coord2D(7, 4), Rect(0, 0, W, H), 0.75f},          // cut by the buffer's edge
      {0, 0, Coord2D(W, H), Coord2D(W, H), Rect(3, 1, 10, 6), 1.0f},          // clip inside the picture
      {2, 1, Coord2D(6, 2), Coord2D(9, 5), Rect(1, 2, 11, 5), 0.3f},          // size, clip and buffer
      {0, 0, Coord2D(W, H), Coord2D(W, H), Rect(0, 0, W, H), 0.0f},           // wholly faded
  };
  for (const auto& c : cases) {
    PixelBuffer got(c.buf_size, fill);
    data.do_blit_subpix_alpha(c.x, c.y, c.size, got, c.clip, c.alpha);
    PixelBuffer want(c.buf_size, fill);
    const int a = int(std::floor(c.alpha * 256));
    for (int by = 0; by < std::min(c.size._y, c.buf_size._y); ++by) {
      for (int bx = 0; bx < std::min(c.size._x, c.buf_size._x); ++bx) {
        const int px = int(c.x) + bx;
        const int py = int(c.y) + by;
        if (px < c.clip._x1 || px >= c.clip._x2 || py < c.clip._y1 || py >= c.clip._y2) {
          continue;
        }
        const AlphaRGB& sp = pix[std::size_t(py * W + px)];
        AlphaRGB& d = want.at(bx, by);
        const int w = a * sp._a;
        d._b = std::uint8_t(d._b + (((sp._b - d._b) * w) >> 16));
        d._g = std::uint8_t(d._g + (((sp._g - d._g) * w) >> 16));
        d._r = std::uint8_t(d._r + (((sp._r - d._r) * w) >> 16));
      }
    }
    for (int by = 0; by < c.buf_size._y; ++by) {
      for (int bx = 0; bx < c.buf_size._x; ++bx) {
        EXPECT_EQ(got.word(bx, by), want.word(bx, by))
            << "at (" << c.x << ", " << c.y << ") alpha " << c.alpha << " buffer pixel (" << bx << ", " << by << ")";
      }
    }
  }
}

TEST(PicDataTest, CopyAccumulateAndInterpolate) {
  const AlphaRGB p_pix[2] = {AlphaRGB(0, 255, 10, 0), AlphaRGB(255, 0, 0, 255)};
  const AlphaRGB q_pix[2] = {AlphaRGB(255, 0, 10, 255), AlphaRGB(0, 255, 0, 0)};
  const direzi::AlphaPicData24 p(Coord2D(2, 1), p_pix);
  const direzi::AlphaPicData24 q(Coord2D(2, 1), q_pix);
  AlphaRGB out[2];
  p.interpolate(out, q, 0.5f);  // T = 127
  EXPECT_EQ(out[0]._b, 126);
  EXPECT_EQ(out[0]._g, 128);
  EXPECT_EQ(out[0]._r, 10);
  EXPECT_EQ(out[0]._a, 126);
  EXPECT_EQ(out[1]._b, 128);
  EXPECT_EQ(out[1]._a, 128);

  // The opaque kinds leave the alpha byte of the output alone.
  const direzi::PicData24 po(Coord2D(2, 1), p_pix);
  const direzi::PicData24 qo(Coord2D(2, 1), q_pix);
  AlphaRGB out_o[2] = {AlphaRGB(1, 1, 1, 77), AlphaRGB(1, 1, 1, 77)};
  po.interpolate(out_o, qo, 1.0f);  // T = 255
  EXPECT_EQ(out_o[0]._b, 254);
  EXPECT_EQ(out_o[0]._a, 77);

  // Another kind or fewer pixels: nothing is written.
  const direzi::PicData24 small(Coord2D(1, 1), q_pix);
  AlphaRGB keep[2] = {AlphaRGB(9, 9, 9, 9), AlphaRGB(9, 9, 9, 9)};
  p.interpolate(keep, qo, 0.5f);
  po.interpolate(keep, small, 0.5f);
  EXPECT_EQ(keep[0]._b, 9);
  EXPECT_EQ(keep[1]._g, 9);

  AlphaRGB copied[2] = {AlphaRGB(1, 1, 1, 77), AlphaRGB(1, 1, 1, 77)};
  po.copy(copied);
  EXPECT_EQ(copied[0]._g, 255);
  EXPECT_EQ(copied[0]._a, 77);
  p.copy(copied);
  EXPECT_EQ(copied[1]._a, 255);

  direzi::AlphaRGBInt acc[2];
  p.accumulate(acc);
  p.accumulate(acc);
  po.accumulate(acc);
  EXPECT_EQ(acc[0]._g, 3 * 255);
  EXPECT_EQ(acc[0]._r, 30);
  EXPECT_EQ(acc[1]._a, 2 * 255);

  // 8-bit kinds go through their own palettes.
  const AlphaRGB pal_p[1] = {AlphaRGB(0, 0, 0, 0)};
  const AlphaRGB pal_q[1] = {AlphaRGB(200, 0, 0, 0)};
  AlphaP ap[1];
  ap[0]._index = 0;
  ap[0]._alpha = 0;
  AlphaP aq[1];
  aq[0]._index = 0;
  aq[0]._alpha = 100;
  const direzi::AlphaPicData8 p8(Coord2D(1, 1), ap, pal_p);
  const direzi::AlphaPicData8 q8(Coord2D(1, 1), aq, pal_q);
  AlphaRGB out8[1];
  p8.interpolate(out8, q8, 0.5f);
  EXPECT_EQ(out8[0]._b, (127 * 200) >> 8);
  EXPECT_EQ(out8[0]._a, (127 * 100) >> 8);
}

// The 24-bit kinds interpolate four pixels a step: over every pixel count up to 17 and beyond,
// weights from none to all and colours of both extremes, each output word must be each byte's
// p + ((T (q - p)) >> 8), the alpha byte too for the alpha kind, kept for the opaque one.
TEST(PicDataTest, InterpolationFourPixelsAStepMatchesThePixelRule) {
  const float weights[] = {0.0f, 1.0f / 255, 0.5f, 0.999f, 1.0f};
  const auto word_of = [](const AlphaRGB& p) {
    return std::uint32_t(p._a) << 24 | std::uint32_t(p._r) << 16 | std::uint32_t(p._g) << 8 | p._b;
  };
  int nbr_cases = 0;
  for (int n = 1; n <= 21; ++n) {
    std::vector<AlphaRGB> p_pix(static_cast<std::size_t>(n));
    std::vector<AlphaRGB> q_pix(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const auto v = std::uint32_t(i + n) * 2654435761u;
      p_pix[std::size_t(i)] = argb(i % 3 == 0 ? 0u : i % 3 == 1 ? 0xFFFFFFFFu : v);
      q_pix[std::size_t(i)] = argb(i % 5 == 0 ? 0xFFFFFFFFu : i % 5 == 1 ? 0u : v * 40503u);
    }
    for (const float t : weights) {
      const int tt = int(std::floor(t * 255));
      for (const bool alpha_kind : {true, false}) {
        const direzi::AlphaPicData24 pa(Coord2D(n, 1), p_pix.data());
        const direzi::AlphaPicData24 qa(Coord2D(n, 1), q_pix.data());
        const direzi::PicData24 po(Coord2D(n, 1), p_pix.data());
        const direzi::PicData24 qo(Coord2D(n, 1), q_pix.data());
        std::vector<AlphaRGB> out(std::size_t(n) + 1, argb(0x5A123456u));
        if (alpha_kind) {
          pa.interpolate(out.data(), qa, t);
        } else {
          po.interpolate(out.data(), qo, t);
        }
        ++nbr_cases;
        for (int i = 0; i <= n; ++i) {
          const auto lerp = [&](int shift) {
            const int p = int(word_of(p_pix[std::size_t(i)]) >> shift & 255);
            const int q = int(word_of(q_pix[std::size_t(i)]) >> shift & 255);
            return std::uint32_t(std::uint8_t(p + ((tt * (q - p)) >> 8))) << shift;
          };
          const std::uint32_t want =
              i == n ? 0x5A123456u
                     : lerp(0) | lerp(8) | lerp(16) | (alpha_kind ? lerp(24) : 0x5A000000u);
          ASSERT_EQ(word_of(out[std::size_t(i)]), want)
              << (alpha_kind ? "alpha" : "opaque") << " kind, " << n << " pixels, t " << t << ", pixel " << i;
        }
      }
    }
  }
  EXPECT_EQ(nbr_cases, 21 * 5 * 2);
}

TEST(PicDataTest, FillBufferWritesEveryWord) {
  PixelBuffer buf(Coord2D(3, 2));
  direzi::direzi_fnc_fill_buffer(buf, argb(0x80112233));
  for (const auto& p : buf._pix_arr) {
    EXPECT_EQ(p._a, 0x80);
    EXPECT_EQ(p._r, 0x11);
    EXPECT_EQ(p._b, 0x33);
  }
  PixelBuffer none(Coord2D(0, 5));
  direzi::direzi_fnc_fill_buffer(none, argb(0));
}

// Counts which road a blit takes.
class SpyData : public direzi::PicData24 {
public:
  using PicData24::PicData24;
  void blit(const Rect& dest, direzi::RenderingBufferInterface& b, const Rect& c) const override {
    ++_nbr_int;
    _last_dest = dest;
    PicData24::blit(dest, b, c);
  }
  void do_blit_subpix(float x, float y, const Coord2D& s, direzi::RenderingBufferInterface& b,
                      const Rect& c) const override {
    ++_nbr_subpix;
    PicData24::do_blit_subpix(x, y, s, b, c);
  }
  void blit_rotate(float, float, const Coord2D&, float, direzi::RenderingBufferInterface&, const Rect&) const override {
    ++_nbr_rot;
  }
  mutable int _nbr_int = 0;
  mutable int _nbr_subpix = 0;
  mutable int _nbr_rot = 0;
  mutable Rect _last_dest;
};

TEST(PictureTest, SubpixelPositionsChooseTheirRoad) {
  std::vector<AlphaRGB> pix(16 * 16);
  const SpyData data(Coord2D(16, 16), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  PixelBuffer buf(Coord2D(4, 4));
  const struct {
    float x;
    float y;
    int nbr_subpix;
    Rect dest;
  } cases[] = {{3.0f, 4.0f, 0, Rect(3, 4, 7, 8)}, {3.25f, 4.0f, 1, Rect(3, 4, 7, 8)}, {0.0001f, 0.0f, 1, Rect(0, 0, 4, 4)}};
  for (const auto& c : cases) {
    data._nbr_int = 0;
    data._nbr_subpix = 0;
    pic.blit_subpix(c.x, c.y, Coord2D(4, 4), buf);
    EXPECT_EQ(data._nbr_subpix, c.nbr_subpix) << c.x;
    EXPECT_EQ(data._nbr_int, 1) << c.x;
    EXPECT_EQ(data._last_dest, c.dest) << c.x;
  }
  // Rotation by 0 is the sub-pixel blit; by a tiny angle above 1e-9 it is the rotated one.
  data._nbr_int = 0;
  pic.blit_rotate(3.0f, 4.0f, Coord2D(4, 4), 0.0f, buf);
  EXPECT_EQ(data._nbr_int, 1);
  pic.blit_rotate(3.0f, 4.0f, Coord2D(4, 4), 2e-9f, buf);
  EXPECT_EQ(data._nbr_rot, 1);
  // Positions and angles that are not numbers draw nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  data._nbr_int = 0;
  data._nbr_subpix = 0;
  pic.blit_subpix(nan, 0, Coord2D(4, 4), buf);
  pic.blit_subpix(0, inf, Coord2D(4, 4), buf);
  pic.blit_rotate(0, 0, Coord2D(4, 4), nan, buf);
  pic.blit_rotate(nan, 0, Coord2D(4, 4), 0.5f, buf);
  EXPECT_EQ(data._nbr_int, 0);
  EXPECT_EQ(data._nbr_subpix, 0);
  EXPECT_EQ(data._nbr_rot, 1);
}

TEST(PictureTest, HotSpotClipperAndHitTest) {
  std::vector<AlphaRGB> pix(10 * 8);  // all transparent
  const direzi::AlphaPicData24 data(Coord2D(10, 8), pix.data());
  direzi::Picture pic;
  // Without data nothing changes and nothing is drawn.
  pic.set_hot(Coord2D(1, 1));
  pic.set_src_clipper(Rect(0, 0, 5, 5));
  EXPECT_EQ(pic.get_src_clipper(), Rect(0, 0, 0, 0));
  EXPECT_EQ(pic.get_box()._x1, std::numeric_limits<int>::min());
  PixelBuffer buf(Coord2D(4, 4), argb(0x01020304));
  pic.blit(Rect(0, 0, 4, 4), buf);
  pic.blit_alpha(Rect(0, 0, 4, 4), buf, 0.5f);
  pic.blit_rotate(0, 0, Coord2D(4, 4), 1.0f, buf);
  EXPECT_EQ(buf.word(0, 0), 0x01020304u);

  pic.set_data(data);
  EXPECT_EQ(pic.get_box(), Rect(0, 0, 10, 8));
  EXPECT_EQ(pic.get_src_clipper(), Rect(0, 0, 10, 8));
  pic.set_hot(Coord2D(3, 2));
  EXPECT_EQ(pic.get_box(), Rect(-3, -2, 7, 6));
  EXPECT_EQ(pic.get_hot(), Coord2D(3, 2));
  pic.set_src_clipper(Rect(-5, 1, 50, 4));
  EXPECT_EQ(pic.get_src_clipper(), Rect(0, 1, 10, 4));
  // A transparent pixel inside the clipper hits; outside the clipper misses.
  EXPECT_TRUE(pic.check_point(Coord2D(-3, -1)));
  EXPECT_FALSE(pic.check_point(Coord2D(-3, -2)));
  EXPECT_FALSE(pic.check_point(Coord2D(7, 0)));
  pic.set_src_clipper(Rect(5, 0, 2, 8));
  EXPECT_EQ(pic.get_src_clipper(), Rect(0, 0, 0, 0));
  EXPECT_FALSE(pic.check_point(Coord2D(0, 0)));
}

// reaches() lets a caller pass over a blit before making it (the keyboard's keys, tile by
// tile): it must say yes exactly where the blit changes a pixel. Catches a test off by a pixel
// at any edge, or one that forgets the hot point, the source clipper or the buffer's size.
TEST(PictureTest, ReachesExactlyWhereTheBlitDraws) {
  std::vector<AlphaRGB> pix(10 * 8, argb(0xFF102030));
  const direzi::PicData24 data(Coord2D(10, 8), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  pic.set_hot(Coord2D(3, 2));
  pic.set_src_clipper(Rect(2, 1, 9, 7));
  const AlphaRGB mark = argb(0x00000000);
  int nbr_reached = 0;
  int nbr_missed = 0;
  for (const Coord2D size : {Coord2D(6, 5), Coord2D(2, 1), Coord2D(20, 14)}) {
    for (int y = -12; y <= 12; ++y) {
      for (int x = -14; x <= 14; ++x) {
        const Rect r(x, y, x + size._x, y + size._y);
        PixelBuffer buf(Coord2D(6, 5), mark);
        pic.blit(r, buf);
        const bool drawn = std::any_of(buf._pix_arr.begin(), buf._pix_arr.end(),
                                       [&](const AlphaRGB& p) { return p._a != mark._a; });
        ASSERT_EQ(pic.reaches(r, buf.get_size()), drawn) << x << " " << y << " " << size._x << "x" << size._y;
        (drawn ? nbr_reached : nbr_missed) += 1;
      }
    }
  }
  EXPECT_GT(nbr_reached, 100);
  EXPECT_GT(nbr_missed, 100);
  direzi::Picture empty;
  EXPECT_FALSE(empty.reaches(Rect(0, 0, 6, 5), Coord2D(6, 5)));
}

TEST(PictureTest, BlitAlphaOnOpaqueDataIsOpaqueAndAlphaZeroDrawsNothing) {
  const AlphaRGB px[1] = {AlphaRGB(200, 100, 50, 0)};
  const direzi::PicData24 opaque(Coord2D(1, 1), px);
  direzi::Picture pic;
  pic.set_data(opaque);
  PixelBuffer buf(Coord2D(1, 1));
  pic.blit_alpha(Rect(0, 0, 1, 1), buf, 0.3f);
  EXPECT_EQ(buf.at(0, 0)._b, 200);

  const AlphaRGB apx[1] = {AlphaRGB(200, 100, 50, 255)};
  const direzi::AlphaPicData24 alpha(Coord2D(1, 1), apx);
  pic.set_data(alpha);
  PixelBuffer buf2(Coord2D(1, 1), argb(0x10101010));
  pic.blit_alpha(Rect(0, 0, 1, 1), buf2, 0.0f);
  EXPECT_EQ(buf2.word(0, 0), 0x10101010u);
  // Alpha 1 with zero fractions: d + (((c - d) * 256 * a) >> 16), so 255 over 0 gives 254.
  const AlphaRGB white[1] = {AlphaRGB(255, 255, 255, 255)};
  const direzi::AlphaPicData24 wdata(Coord2D(1, 1), white);
  pic.set_data(wdata);
  PixelBuffer black(Coord2D(1, 1), argb(0xFF000000));
  pic.blit_alpha(Rect(0, 0, 1, 1), black, 1.0f);
  EXPECT_EQ(black.word(0, 0), 0xFFFEFEFEu);
}

TEST(PictureTest, WholePixelShortcutUsesTheIntegerBlend) {
  // Alpha 128, source 0 over buffer 255: the integer rule gives 126, the weighted one 127.
  const AlphaRGB px[1] = {AlphaRGB(0, 0, 0, 128)};
  const direzi::AlphaPicData24 data(Coord2D(1, 1), px);
  direzi::Picture pic;
  pic.set_data(data);
  PixelBuffer a(Coord2D(1, 1), argb(0x00FFFFFF));
  pic.blit_subpix(0.0f, 0.0f, Coord2D(1, 1), a);
  EXPECT_EQ(a.at(0, 0)._b, 126);
  PixelBuffer b(Coord2D(1, 1), argb(0x00FFFFFF));
  pic.blit_subpix_alpha(0.0f, 0.0f, Coord2D(1, 1), b, 1.0f);
  EXPECT_EQ(b.at(0, 0)._b, 127);
}

TEST(SubpixTest, HalfPixelLeftOfTheClipReadsNothingOutsideIt) {
  // Exactly two source pixels on the heap: any read left or right of them is caught.
  const std::vector<AlphaRGB> pix = {AlphaRGB(200, 0, 0, 255), AlphaRGB(100, 0, 0, 255)};
  const direzi::AlphaPicData24 data(Coord2D(2, 1), pix.data());
  PixelBuffer buf(Coord2D(4, 1));
  data.blit_subpix(-0.5f, 0.0f, Coord2D(4, 1), buf, Rect(0, 0, 2, 1));
  EXPECT_EQ(buf.at(0, 0)._b, 99);   // half of column 0
  EXPECT_EQ(buf.at(1, 0)._b, 149);  // columns 0 and 1 half and half
  EXPECT_EQ(buf.at(2, 0)._b, 49);   // half of column 1
  EXPECT_EQ(buf.at(3, 0)._b, 0);

  // The same inside a wider picture clipped to its middle columns: the outer ones never count.
  const std::vector<AlphaRGB> wide = {AlphaRGB(255, 0, 0, 255), AlphaRGB(200, 0, 0, 255), AlphaRGB(100, 0, 0, 255),
                                      AlphaRGB(255, 0, 0, 255)};
  const direzi::AlphaPicData24 wdata(Coord2D(4, 1), wide.data());
  PixelBuffer buf2(Coord2D(4, 1));
  wdata.blit_subpix(0.5f, 0.0f, Coord2D(4, 1), buf2, Rect(1, 0, 3, 1));
  EXPECT_EQ(buf2.at(0, 0)._b, 99);
  EXPECT_EQ(buf2.at(1, 0)._b, 149);
  EXPECT_EQ(buf2.at(2, 0)._b, 49);
  EXPECT_EQ(buf2.at(3, 0)._b, 0);
}

TEST(SubpixTest, EightBitAlphaFollowsThePaletteAndOwnAlpha) {
  const AlphaRGB pal[2] = {AlphaRGB(0, 0, 0, 0), AlphaRGB(0, 240, 0, 0)};
  std::vector<AlphaP> pix(2);
  pix[0]._index = 1;
  pix[0]._alpha = 255;
  pix[1]._index = 1;
  pix[1]._alpha = 0;
  const direzi::AlphaPicData8 data(Coord2D(2, 1), pix.data(), pal);
  PixelBuffer buf(Coord2D(2, 1));
  // fx = 0.25: column 0 = 0.75 of pixel 0 + 0.25 of pixel 1 (transparent).
  data.blit_subpix(0.25f, 0.0f, Coord2D(2, 1), buf, Rect(0, 0, 2, 1));
  EXPECT_EQ(buf.at(0, 0)._g, (240 * 192 * 255) >> 16);
  EXPECT_EQ(buf.at(1, 0)._g, 0);
}

namespace {

// A buffer of every byte value, for the lane guards to draw over.
PixelBuffer noisy_buffer(Coord2D size) {
  PixelBuffer buf(size);
  for (std::size_t i = 0; i < buf._pix_arr.size(); ++i) {
    const auto v = std::uint32_t(i + 3) * 2246822519u;
    buf._pix_arr[i] = AlphaRGB(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24));
  }
  return buf;
}

// Whether some pixel's colour (alpha byte aside) differs between the two buffers.
bool colours_differ(const PixelBuffer& a, const PixelBuffer& b) {
  return !std::equal(a._pix_arr.begin(), a._pix_arr.end(), b._pix_arr.begin(),
                     [](const AlphaRGB& p, const AlphaRGB& q) { return p._b == q._b && p._g == q._g && p._r == q._r; });
}

}  // namespace

// The sub-pixel blit of the 24-bit alpha kind takes four pixels a step where their neighbours
// all lie inside the clip, and at whole-pixel positions: over fractions, global weights, placements cut by each edge of the
// buffer, clips inside the picture and pictures of every colour or only 0 and 255, the buffer
// must come out as the pixel-by-pixel path leaves it.
TEST(SubpixTest, TheLanesDrawWhatThePlainPathDraws) {
  constexpr int PW = 23;
  constexpr int PH = 13;
  std::vector<AlphaRGB> pix(PW * PH);
  const direzi::AlphaPicData24 data(Coord2D(PW, PH), pix.data());
  const direzi::pic_ops::SrcA24 src{pix.data()};
  struct Case {
    float _x;
    float _y;
    Rect _clip;
  };
  const Rect whole(0, 0, PW, PH);
  const Case cases[] = {
      {3.3f, 2.6f, whole},              // inside the buffer
      {3.0f, 2.5f, whole},              // a whole column, half a row
      {3.7f, 2.0f, whole},              // a whole row
      {3.0f, 2.0f, whole},              // a whole-pixel position: each pixel alone
      {-5.0f, 9.0f, Rect(1, 0, 22, 12)}, // the same, cut by the left and bottom edges and the clip
      {-4.2f, 2.6f, whole},             // cut by the left edge
      {17.9f, 2.6f, whole},             // cut by the right edge
      {3.3f, -5.4f, whole},             // cut by the top edge
      {3.3f, 11.1f, whole},             // cut by the bottom edge
      {3.3f, 2.6f, Rect(5, 2, 18, 9)},  // a clip inside the picture
      {3.3f, 2.6f, Rect(6, 4, 8, 6)},   // a clip of 2 x 2: one pixel inside, no four in a row
  };
  // Colours at random or of 0 and 255 only, over a picture of three alphas; then one opaque but
  // for a transparent pixel in a few rows, whose groups of four have sixteen opaque neighbours.
  for (const int pattern : {0, 1, 2}) {
    const bool extremes = pattern == 1;
    for (int i = 0; i < PW * PH; ++i) {
      const auto v = std::uint32_t(i + 5) * 2654435761u;
      const int x = i % PW;
      const int y = i / PW;
      const std::uint8_t alpha = pattern == 2   ? (x == 11 && y % 4 == 1 ? 0 : 255)
                                 : (x + 2 * y) % 7 == 0 ? 0
                                 : (x * y) % 4 == 1     ? std::uint8_t(v >> 24)
                                                        : 255;
      const auto ch = [&](int shift) {
        return extremes ? std::uint8_t(((x / 2 + y) >> (shift / 8)) % 2 * 255) : std::uint8_t(v >> shift);
      };
      pix[std::size_t(i)] = AlphaRGB(ch(8), ch(16), ch(0), alpha);
    }
    for (const auto& cs : cases) {
      for (const float alpha : {1.0f, 0.7f, 0.01f}) {
        PixelBuffer want = noisy_buffer(Coord2D(31, 19));
        PixelBuffer got = want;
        const PixelBuffer before = want;
        const Coord2D size(PW, PH);
        direzi::pic_ops::blit_subpix_alpha_common<direzi::pic_ops::SrcA24, false>(data, src, cs._x, cs._y, size, want,
                                                                                 cs._clip, alpha);
        direzi::pic_ops::blit_subpix_alpha_common<direzi::pic_ops::SrcA24, true>(data, src, cs._x, cs._y, size, got,
                                                                                cs._clip, alpha);
        for (int y = 0; y < 19; ++y) {
          for (int x = 0; x < 31; ++x) {
            ASSERT_EQ(got.word(x, y), want.word(x, y)) << "at (" << cs._x << ", " << cs._y << ") alpha " << alpha
                                                       << " pattern " << pattern << ", pixel ("
                                                       << x << ", " << y << ")";
          }
        }
        // Each placement draws something at all.
        EXPECT_TRUE(colours_differ(want, before)) << "at (" << cs._x << ", " << cs._y << ")";
      }
    }
  }
}

TEST(RotationTest, BilinearWeightsAndNeighbourTests) {
  const std::vector<AlphaRGB> pix = {AlphaRGB(0, 0, 0, 255), AlphaRGB(100, 0, 0, 255), AlphaRGB(200, 0, 0, 255),
                                     AlphaRGB(40, 0, 0, 255)};
  const direzi::AlphaPicData24 data(Coord2D(2, 2), pix.data());
  const Rect clip(0, 0, 2, 2);
  // FX 128, FY 64: w11 = 32, w01 = 32, w10 = 96, w00 = 96.
  AlphaRGB d(0, 0, 0, 7);
  data.bilinear_clip(d, 0, 0, 128, 64, clip, 256);
  EXPECT_EQ(d._b, ((100 * 96 + 200 * 32 + 40 * 32) * 255) >> 16);
  EXPECT_EQ(d._a, 7);
  // Left of the clip only the right-hand neighbours count; beyond it nothing does.
  AlphaRGB left(0, 0, 0, 0);
  data.bilinear_clip(left, -1, 0, 128, 0, clip, 256);
  EXPECT_EQ(left._b, (0 * 128 * 255) >> 16);
  AlphaRGB left2(0, 0, 0, 0);
  data.bilinear_clip(left2, -1, 1, 128, 0, clip, 256);
  EXPECT_EQ(left2._b, (200 * 128 * 255) >> 16);
  AlphaRGB out(9, 9, 9, 9);
  data.bilinear_clip(out, 2, 0, 128, 64, clip, 256);
  data.bilinear_clip(out, 0, -2, 128, 64, clip, 256);
  EXPECT_EQ(out._b, 9);
}

// The rotation sampler mixes a pixel whose four neighbours all lie inside the clip in vector
// lanes: over fractions, global weights, neighbour alphas and buffer pixels of every extreme,
// for both alpha kinds, it must give what the per-neighbour sums give.
TEST(RotationTest, InsideTheClipTheVectorMixMatchesTheNeighbourSums) {
  constexpr int W = 3;
  constexpr std::uint8_t ALPHAS[] = {0, 1, 127, 254, 255};
  const Rect clip(0, 0, W, W);
  std::vector<AlphaRGB> pix24(W * W);
  std::vector<AlphaP> pix8(W * W);
  std::vector<AlphaRGB> pal(W * W);
  int nbr_cases = 0;
  for (int pattern = 0; pattern < 25; ++pattern) {
    for (int i = 0; i < W * W; ++i) {
      const auto v = std::uint32_t(i + pattern * 9 + 1) * 2654435761u;
      const std::uint8_t alpha = ALPHAS[(i + pattern + i * pattern / 5) % 5];
      pix24[std::size_t(i)] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24), alpha);
      pal[std::size_t(i)] = AlphaRGB(std::uint8_t(v >> 24), std::uint8_t(v >> 8), std::uint8_t(v >> 16), 0x5A);
      pix8[std::size_t(i)] = AlphaP{std::uint8_t(W * W - 1 - i), alpha};
    }
    const direzi::pic_ops::SrcA24 src24{pix24.data()};
    const direzi::pic_ops::SrcA8 src8{pix8.data(), pal.data()};
    for (const int fx : {0, 1, 127, 128, 255}) {
      for (const int fy : {0, 1, 64, 200, 255}) {
        for (const int a : {0, 1, 128, 255, 256}) {
          for (const int pos : {0, 1, 2, 3}) {
            const int x = pos % 2;
            const int y = pos / 2;
            const std::int64_t s = std::int64_t(y) * W + x;
            const auto d_v = std::uint32_t(nbr_cases + 3) * 2246822519u;
            const AlphaRGB d0(std::uint8_t(d_v), std::uint8_t(d_v >> 8), std::uint8_t(d_v >> 16),
                              std::uint8_t(d_v >> 24));
            const int w11 = (fy * a * fx) >> 16;
            const int w01 = ((fy * a) >> 8) - w11;
            const int w10 = ((fx * a) >> 8) - w11;
            const int w00 = a - ((fx * a) >> 8) - w01;
            const auto check = [&](const auto& src, const char* kind) {
              AlphaRGB got = d0;
              direzi::pic_ops::bilinear_clip(src, W, got, x, y, fx, fy, clip, a);
              AlphaRGB want = d0;
              if ((src.alpha(s) | src.alpha(s + 1) | src.alpha(s + W) | src.alpha(s + W + 1)) != 0) {
                direzi::pic_ops::mix4(src, W, want, s, w00, w10, w01, w11, true, true, true, true);
              }
              const auto word = [](const AlphaRGB& p) {
                return std::uint32_t(p._a) << 24 | std::uint32_t(p._r) << 16 | std::uint32_t(p._g) << 8 | p._b;
              };
              ASSERT_EQ(word(got), word(want))
                  << kind << " pattern " << pattern << " fx " << fx << " fy " << fy << " a " << a << " at (" << x
                  << ", " << y << ")";
            };
            check(src24, "24-bit");
            check(src8, "8-bit");
            ++nbr_cases;
          }
        }
      }
    }
  }
  EXPECT_EQ(nbr_cases, 25 * 5 * 5 * 5 * 4);
}

// The four-pixel mix of the 24-bit alpha kind (rotated and sub-pixel blits) takes each channel's
// sum of (c - d) W in whole numbers, W the bilinear weight times the neighbour's alpha, up to
// 256 x 255: pixel by pixel it must give what the neighbour sums give. One neighbour alone: every
// weight 0 .. 256 against every alpha, on colour and buffer bytes of every extreme, and every
// colour against every buffer byte at the largest weights. Four neighbours: the bilinear weights
// of every pair of fractions at global weights 256, 255, 128 and 1, on neighbours of colours 0
// and 255 (the largest sums) and alphas of every extreme, side by side in the lanes.
TEST(PicDataTest, FourPixelMixMatchesTheNeighbourSums) {
  const auto word = [](const AlphaRGB& p) {
    return std::uint32_t(p._a) << 24 | std::uint32_t(p._r) << 16 | std::uint32_t(p._g) << 8 | p._b;
  };
  // Lane j: neighbours NB[j] (own, right, below, below right), weights W[j], buffer pixel D[j];
  // with NQ = 1 only the first neighbour counts. False at the first lane unlike the sums.
  struct Group {
    AlphaRGB nb[4][4];
    int w[4][4];
    AlphaRGB d[4];
  };
  std::string first_fault;
  const auto check = [&](auto nq_const, const Group& g) {
    constexpr int NQ = decltype(nq_const)::value;
    __m128i n[NQ];
    __m128i wq[NQ];
    for (int q = 0; q < NQ; ++q) {
      n[q] = _mm_setr_epi32(int(word(g.nb[0][q])), int(word(g.nb[1][q])), int(word(g.nb[2][q])), int(word(g.nb[3][q])));
      wq[q] = _mm_setr_epi32(g.w[0][q], g.w[1][q], g.w[2][q], g.w[3][q]);
    }
    AlphaRGB got[4] = {g.d[0], g.d[1], g.d[2], g.d[3]};
    direzi::pic_ops::mix_a24_x4(n, wq, got);
    for (int j = 0; j < 4; ++j) {
      const AlphaRGB nb[4] = {g.nb[j][0], g.nb[j][1], g.nb[j][2], g.nb[j][3]};
      AlphaRGB want = g.d[j];
      direzi::pic_ops::mix4(direzi::pic_ops::SrcA24{nb}, 2, want, 0, g.w[j][0], NQ > 1 ? g.w[j][1] : 0,
                            NQ > 1 ? g.w[j][2] : 0, NQ > 1 ? g.w[j][3] : 0, true, true, true, true);
      if (word(got[j]) != word(want)) {
        std::ostringstream msg;
        msg << NQ << " neighbour(s), lane " << j << ": weights " << g.w[j][0] << " " << g.w[j][1] << " "
            << g.w[j][2] << " " << g.w[j][3] << ", first neighbour " << std::hex << word(nb[0]) << ", buffer "
            << word(g.d[j]) << ": got " << word(got[j]) << ", want " << word(want);
        first_fault = msg.str();
        return false;
      }
    }
    return true;
  };
  const std::integral_constant<int, 1> one;
  const std::integral_constant<int, 4> four;
  // One neighbour of colour C and alpha A weighed W over a buffer byte D (the other channels
  // take C and D mirrored and scrambled, the buffer's alpha byte its own).
  const auto single = [](Group& g, int j, int c, int a, int w, int d) {
    g.nb[j][0] = AlphaRGB(std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c ^ 0x5A), std::uint8_t(a));
    g.w[j][0] = w;
    g.d[j] = AlphaRGB(std::uint8_t(d), std::uint8_t(255 - d), std::uint8_t(d ^ 0xA5), 0x3C);
  };
  constexpr int EXTREMES[] = {0, 1, 127, 128, 254, 255};
  int nbr_groups = 0;
  for (int w = 0; w <= 256 && first_fault.empty(); ++w) {
    for (int a = 0; a <= 255 && first_fault.empty(); ++a) {
      for (int pair = 0; pair < 36; pair += 4) {
        Group g{};
        for (int j = 0; j < 4; ++j) {
          single(g, j, EXTREMES[(pair + j) / 6], a, w, EXTREMES[(pair + j) % 6]);
        }
        ++nbr_groups;
        if (!check(one, g)) {
          break;
        }
      }
    }
  }
  const struct {
    int w;
    int a;
  } largest[] = {{256, 255}, {255, 255}, {256, 128}, {129, 254}, {128, 129}, {1, 1}};
  for (const auto& wa : largest) {
    for (int cd = 0; cd < 65536 && first_fault.empty(); cd += 4) {
      Group g{};
      for (int j = 0; j < 4; ++j) {
        single(g, j, (cd + j) >> 8, wa.a, wa.w, (cd + j) & 255);
      }
      ++nbr_groups;
      check(one, g);
    }
  }
  constexpr int ALPHAS[] = {255, 254, 128, 1, 0};
  for (const int a : {256, 255, 128, 1}) {
    for (int f = 0; f < 65536 && first_fault.empty(); ++f) {
      const int fx = f & 255;
      const int fy = f >> 8;
      const int w11 = (fy * a * fx) >> 16;
      const int w01 = ((fy * a) >> 8) - w11;
      const int w10 = ((fx * a) >> 8) - w11;
      const int w00 = a - ((fx * a) >> 8) - w01;
      Group g{};
      for (int j = 0; j < 4; ++j) {
        for (int q = 0; q < 4; ++q) {
          // Lane 0 all opaque, the others mixing the alphas; colours 0 and 255 by channel.
          const int k = f + 3 * j + q;
          const auto ch = [&](int bit) { return std::uint8_t(((k + j) >> bit & 1) * 255); };
          g.nb[j][q] = AlphaRGB(ch(0), ch(1), ch(2), std::uint8_t(j == 0 ? 255 : ALPHAS[(k + j * q) % 5]));
        }
        g.w[j][0] = w00;
        g.w[j][1] = w10;
        g.w[j][2] = w01;
        g.w[j][3] = w11;
        const int d = (f >> (2 * j)) & 1 ? 255 - j : j;
        g.d[j] = AlphaRGB(std::uint8_t(d), std::uint8_t(255 - d), std::uint8_t(d), std::uint8_t(f));
      }
      ++nbr_groups;
      check(four, g);
    }
  }
  EXPECT_EQ(first_fault, "");
  EXPECT_EQ(nbr_groups, 257 * 256 * 9 + 6 * 16384 + 4 * 65536);
}

// At a global weight of 1 the four-pixel mix takes a shorter road when all sixteen neighbours are
// opaque: over the bilinear weights of every pair of fractions, on neighbours of colours 0 and 255
// (the largest sums) or of every value, over buffer bytes of every value, with one group in four
// holding a neighbour of alpha 254 (the long road), each pixel must give what the neighbour sums
// give.
TEST(PicDataTest, FourOpaqueNeighboursAtWholeWeightMatchTheNeighbourSums) {
  const auto word = [](const AlphaRGB& p) {
    return std::uint32_t(p._a) << 24 | std::uint32_t(p._r) << 16 | std::uint32_t(p._g) << 8 | p._b;
  };
  std::string first_fault;
  int nbr_groups = 0;
  for (const bool extremes : {true, false}) {
    for (int f = 0; f < 65536 && first_fault.empty(); ++f) {
      const int fx = f & 255;
      const int fy = f >> 8;
      const int w11 = (fy * 256 * fx) >> 16;
      const int w01 = ((fy * 256) >> 8) - w11;
      const int w10 = ((fx * 256) >> 8) - w11;
      const int w00 = 256 - ((fx * 256) >> 8) - w01;
      const int w[4] = {w00, w10, w01, w11};
      AlphaRGB nb[4][4];
      AlphaRGB d[4];
      for (int j = 0; j < 4; ++j) {
        for (int q = 0; q < 4; ++q) {
          const auto v = std::uint32_t(f * 16 + j * 4 + q + 1) * 2654435761u;
          const auto ch = [&](int bit) {
            return extremes ? std::uint8_t((v >> (bit + 20) & 1) * 255) : std::uint8_t(v >> (8 * bit / 2 + 8));
          };
          const bool partial = f % 4 == 3 && j == 2 && q == 1;
          nb[j][q] = AlphaRGB(ch(0), ch(2), ch(4), std::uint8_t(partial ? 254 : 255));
        }
        const int db = (f + 85 * j) & 255;
        d[j] = AlphaRGB(std::uint8_t(db), std::uint8_t(255 - db), std::uint8_t(db ^ 0x5A), std::uint8_t(f >> 3));
      }
      __m128i n[4];
      __m128i wq[4];
      for (int q = 0; q < 4; ++q) {
        n[q] = _mm_setr_epi32(int(word(nb[0][q])), int(word(nb[1][q])), int(word(nb[2][q])), int(word(nb[3][q])));
        wq[q] = _mm_set1_epi32(w[q]);
      }
      AlphaRGB got[4] = {d[0], d[1], d[2], d[3]};
      direzi::pic_ops::mix_a24_x4<4, true>(n, wq, got);
      ++nbr_groups;
      for (int j = 0; j < 4; ++j) {
        const AlphaRGB two_rows[4] = {nb[j][0], nb[j][1], nb[j][2], nb[j][3]};
        AlphaRGB want = d[j];
        direzi::pic_ops::mix4(direzi::pic_ops::SrcA24{two_rows}, 2, want, 0, w00, w10, w01, w11, true, true, true,
                              true);
        if (word(got[j]) != word(want)) {
          std::ostringstream msg;
          msg << (extremes ? "colours 0 and 255" : "every colour") << ", fx " << fx << " fy " << fy << " lane " << j
              << std::hex << ": buffer " << word(d[j]) << ", got " << word(got[j]) << ", want " << word(want);
          first_fault = msg.str();
          break;
        }
      }
    }
  }
  EXPECT_EQ(first_fault, "");
  EXPECT_EQ(nbr_groups, 2 * 65536);
}

// The rotated blit takes four pixels a step in lanes where their source points' neighbours all
// lie inside the clip, pixel by pixel elsewhere: over angles, placements that clip the picture
// at each edge of the buffer or leave whole rows outside it, clips inside the picture, global
// weights, both alpha kinds and pictures of every colour or of only 0 and 255 (the four-pixel
// mix's largest sums), the buffer must come out as the plain path leaves it.
TEST(RotationTest, TheLanesDrawWhatThePlainPathDraws) {
  constexpr int PW = 37;
  constexpr int PH = 29;
  std::vector<AlphaRGB> pix24(PW * PH);
  std::vector<AlphaP> pix8(PW * PH);
  std::vector<AlphaRGB> pal(256);
  // Opaque, transparent and partial pixels, in runs and alone; the colours spread over every
  // value, or (EXTREMES) only 0 and 255, where the mix's sums are largest.
  const auto fill = [&](bool extremes) {
    for (int i = 0; i < PW * PH; ++i) {
      const auto v = std::uint32_t(i + 7) * 2654435761u;
      const int x = i % PW;
      const int y = i / PW;
      const std::uint8_t alpha = (x + y) % 11 == 0 ? 0 : (x * y) % 5 == 1 ? std::uint8_t(v >> 24) : 255;
      const auto ch = [&](int shift) {
        return extremes ? std::uint8_t(((x / 3 + y / 2) >> (shift / 8)) % 2 * 255) : std::uint8_t(v >> shift);
      };
      pix24[std::size_t(i)] = AlphaRGB(ch(8), ch(16), ch(0), alpha);
      pix8[std::size_t(i)] = AlphaP{std::uint8_t(v >> 13), alpha};
    }
  };
  for (int i = 0; i < 256; ++i) {
    pal[std::size_t(i)] = AlphaRGB(std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 13), 0x33);
  }
  const direzi::AlphaPicData24 data24(Coord2D(PW, PH), pix24.data());
  const direzi::AlphaPicData8 data8(Coord2D(PW, PH), pix8.data(), pal.data());
  const direzi::pic_ops::SrcA24 src24{pix24.data()};
  const direzi::pic_ops::SrcA8 src8{pix8.data(), pal.data()};
  // The picture's centre lands on buffer point (x, y), turned by the angle.
  struct Case {
    float _x;
    float _y;
    float _angle;
    Rect _clip;
  };
  const Rect whole(0, 0, PW, PH);
  const Case cases[] = {
      {22.3f, 19.6f, 0.3f, whole},                // inside the buffer
      {22.3f, 19.6f, -2.1f, whole},               // cos and sin both negative
      {22.0f, 19.0f, 1.5707964f, whole},          // a quarter turn, whole-pixel placement
      {22.3f, 19.6f, 1.5707964f, whole},          // a quarter turn: whole rows on one column
      {21.8f, 18.4f, -1.45f, whole},              // steep: a few pixels a source column
      {22.3f, 19.6f, 3.1415927f, whole},          // a half turn
      {22.3f, 19.6f, 1e-4f, whole},               // nearly upright: long runs at one fraction
      {3.2f, 19.6f, 1.1f, whole},                 // cut by the left edge
      {41.7f, 19.6f, -0.7f, whole},               // cut by the right edge
      {22.3f, 2.4f, 2.8f, whole},                 // cut by the top edge
      {22.3f, 36.9f, 0.9f, whole},                // cut by the bottom edge
      {22.3f, 19.6f, 0.3f, Rect(5, 3, 30, 20)},   // a clip inside the picture
      {22.3f, 19.6f, 4.0f, Rect(10, 10, 12, 11)}, // a clip of 2 x 1: no pixel has all four inside
      {-60.0f, 19.6f, 0.5f, whole},               // entirely off the buffer
  };
  for (const bool extremes : {false, true}) {
    fill(extremes);
    for (const auto& cs : cases) {
      for (const float alpha : {1.0f, 0.5f, 0.004f}) {
        const auto check = [&](const auto& data, const auto& src, const char* kind) {
          using SrcT = std::decay_t<decltype(src)>;
          PixelBuffer want = noisy_buffer(Coord2D(45, 39));
          PixelBuffer got = want;
          const PixelBuffer before = want;
          const float c = std::cos(cs._angle);
          const float s = std::sin(cs._angle);
          const float x0 = PW * 0.5f - (c * cs._x - s * cs._y);
          const float y0 = PH * 0.5f - (s * cs._x + c * cs._y);
          direzi::pic_ops::blit_rotate_alpha_common<SrcT, false>(data, src, x0, y0, cs._angle, want, cs._clip, alpha);
          direzi::pic_ops::blit_rotate_alpha_common<SrcT, true>(data, src, x0, y0, cs._angle, got, cs._clip, alpha);
          for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < 45; ++x) {
              ASSERT_EQ(got.word(x, y), want.word(x, y)) << kind << " centre (" << cs._x << ", " << cs._y << ") angle "
                                                         << cs._angle << " alpha " << alpha << ", pixel (" << x
                                                         << ", " << y << ")";
            }
          }
          // Each placement but the one off the buffer draws something at all.
          EXPECT_EQ(colours_differ(want, before), cs._x > -50) << kind << " centre (" << cs._x << ", " << cs._y << ")";
        };
        check(data24, src24, extremes ? "24-bit, colours 0 and 255" : "24-bit");
        check(data8, src8, "8-bit");
      }
    }
  }
}

// With the lanes, the 24-bit alpha kind's rotated blit passes over the clip's transparent
// margins: on pictures whose visible pixels leave margins on no side, on each side alone, on all
// four, that show one pixel, one row or one column at an edge, or nothing, turned by several
// angles, placed inside the buffer or cut by its edges, clipped whole, across the margins or
// inside one, at full and half weight, the buffer must come out as the plain path leaves it.
TEST(RotationTest, TransparentMarginsDrawWhatThePlainPathDraws) {
  constexpr int PW = 23;
  constexpr int PH = 19;
  // The block of pixels that may show (x1, y1, x2, y2); outside it every alpha is 0 over colours
  // of every value.
  const Rect blocks[] = {
      Rect(0, 0, PW, PH),        // no margin
      Rect(4, 0, PW, PH),        // left
      Rect(0, 3, PW, PH),        // top
      Rect(0, 0, PW - 5, PH),    // right
      Rect(0, 0, PW, PH - 2),    // bottom
      Rect(5, 4, PW - 6, PH - 3),  // all four
      Rect(11, 9, 12, 10),       // one pixel
      Rect(0, PH - 1, PW, PH),   // the bottom row alone
      Rect(PW - 1, 0, PW, PH),   // the right column alone
      Rect(0, 0, 0, 0),          // nothing shows
  };
  struct Place {
    float _x;
    float _y;
    float _angle;
  };
  const Place places[] = {
      {15.3f, 13.6f, 0.3f},        // inside the buffer
      {15.3f, 13.6f, -2.1f},       // cos and sin both negative
      {15.0f, 13.0f, 1.5707964f},  // a quarter turn at a whole pixel
      {15.3f, 13.6f, 1e-4f},       // nearly upright
      {2.2f, 13.6f, 0.8f},         // cut by the buffer's left edge
      {15.3f, 25.9f, -0.6f},       // by its bottom edge
  };
  const Rect clips[] = {
      Rect(0, 0, PW, PH),            // the whole picture
      Rect(2, 1, PW - 1, PH - 4),    // across the margins
      Rect(0, 0, 3, PH),             // inside the left margin of some blocks
  };
  std::vector<AlphaRGB> pix(PW * PH);
  int nbr_cases = 0;
  for (const Rect& block : blocks) {
    for (int i = 0; i < PW * PH; ++i) {
      const auto v = std::uint32_t(i + 11) * 2654435761u;
      const int x = i % PW;
      const int y = i / PW;
      const bool in_block = x >= block._x1 && x < block._x2 && y >= block._y1 && y < block._y2;
      // Inside the block opaque, partial and transparent pixels, the block's first pixel partial.
      const std::uint8_t alpha = !in_block                 ? 0
                                 : (x + y) % 7 == 3        ? 0
                                 : (x * y + x) % 5 == 1 || i == block._y1 * PW + block._x1 ? std::uint8_t(1 + (v >> 24) % 254)
                                                                                           : 255;
      pix[std::size_t(i)] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v), alpha);
    }
    const direzi::AlphaPicData24 data(Coord2D(PW, PH), pix.data());
    const direzi::pic_ops::SrcA24 src{pix.data()};
    for (const Place& pl : places) {
      for (const Rect& clip : clips) {
        for (const float alpha : {1.0f, 0.5f}) {
          PixelBuffer want = noisy_buffer(Coord2D(31, 27));
          PixelBuffer got = want;
          const float c = std::cos(pl._angle);
          const float s = std::sin(pl._angle);
          const float x0 = PW * 0.5f - (c * pl._x - s * pl._y);
          const float y0 = PH * 0.5f - (s * pl._x + c * pl._y);
          direzi::pic_ops::blit_rotate_alpha_common<direzi::pic_ops::SrcA24, false>(data, src, x0, y0, pl._angle, want,
                                                                                   clip, alpha);
          direzi::pic_ops::blit_rotate_alpha_common<direzi::pic_ops::SrcA24, true>(data, src, x0, y0, pl._angle, got,
                                                                                  clip, alpha);
          ++nbr_cases;
          for (int y = 0; y < 27; ++y) {
            for (int x = 0; x < 31; ++x) {
              ASSERT_EQ(got.word(x, y), want.word(x, y))
                  << "block (" << block._x1 << ", " << block._y1 << ", " << block._x2 << ", " << block._y2
                  << ") centre (" << pl._x << ", " << pl._y << ") angle " << pl._angle << " clip (" << clip._x1
                  << ", " << clip._y1 << ", " << clip._x2 << ", " << clip._y2 << ") alpha " << alpha << ", pixel ("
                  << x << ", " << y << ")";
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(nbr_cases, 10 * 6 * 3 * 2);
}

TEST(RotationTest, ScanBoxOfATinyAngle) {
  direzi::PicDataInterface::ClipperRotation cr;
  cr._src_clip = Rect(0, 0, 4, 3);
  cr._x0 = -10;
  cr._y0 = -10;
  cr._cos = std::cos(1e-6f);
  cr._sin = std::sin(1e-6f);
  cr._buf_w = 64;
  cr._buf_h = 64;
  ASSERT_TRUE(direzi::PicDataInterface::clip_rotation(cr));
  // The clip lands on columns 10..13 and rows 10..12; the box takes one more column on the
  // left, two on the right, and the tilt's extra row above.
  EXPECT_EQ(cr._col_beg, 9);
  EXPECT_EQ(cr._col_end, 16);
  EXPECT_EQ(cr._row_beg, 8);
  EXPECT_EQ(cr._row_end, 14);
  EXPECT_EQ(cr._buf_idx, 8 * 64 + 9);
  EXPECT_EQ(cr._row_skip, 64 + 9 - 16);

  cr._x0 = 500;
  EXPECT_FALSE(direzi::PicDataInterface::clip_rotation(cr));
}

TEST(RotationTest, QuarterTurnMovesPixelsAndOutsideClipDrawsNothing) {
  // A 3 x 1 opaque bar rotated by a quarter turn about the hot spot at its left end becomes a
  // column: buffer pixel (g, i) shows the bar's point (2 - i, g - 4).
  const std::vector<AlphaRGB> pix = {AlphaRGB(250, 0, 0, 255), AlphaRGB(150, 0, 0, 255), AlphaRGB(50, 0, 0, 255)};
  const direzi::AlphaPicData24 data(Coord2D(3, 1), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  PixelBuffer buf(Coord2D(8, 8));
  const float half_pi = 1.5707963f;
  // Buffer pixel (0, 0) shows the point (-4, -2) of the unrotated placement.
  pic.blit_rotate(-4.0f, -2.0f, Coord2D(8, 8), half_pi, buf);
  EXPECT_NEAR(buf.at(4, 2)._b, 250, 2);
  EXPECT_NEAR(buf.at(4, 1)._b, 150, 2);
  EXPECT_NEAR(buf.at(4, 0)._b, 50, 2);
  EXPECT_EQ(buf.at(5, 2)._b, 0);
  EXPECT_EQ(buf.at(4, 4)._b, 0);

  PixelBuffer far_buf(Coord2D(8, 8), argb(0x11223344));
  pic.blit_rotate(400.0f, 400.0f, Coord2D(8, 8), 0.3f, far_buf);
  pic.blit_rotate_alpha(-4.0f, -2.0f, Coord2D(8, 8), half_pi, far_buf, 0.0f);
  for (const auto& p : far_buf._pix_arr) {
    EXPECT_EQ(p._b, 0x44);
  }
}

// A buffer whose rows lie further apart than its width (a window's pixels, drawn straight into)
// must get, pixel for pixel, what a buffer of rows of its width gets from every way of drawing,
// and keep the pixels between its rows as they were: each drawing over a ground of distinct
// pixels, its picture cut by the buffer's edges on every side.
TEST(PicDataTest, RowsApartFromTheWidthGetWhatRowsOfTheWidthGet) {
  constexpr int BW = 23;
  constexpr int BH = 17;
  constexpr int STRIDE = BW + 9;
  const std::uint32_t pad_word = 0xC35AA53Cu;
  const AlphaRGB pad = argb(pad_word);
  constexpr int PW = 29;
  constexpr int PH = 21;
  std::vector<AlphaRGB> pix(PW * PH);
  std::vector<AlphaP> pix8(PW * PH);
  std::vector<AlphaRGB> pal(256);
  std::vector<unsigned char> cov(PW * PH);
  for (int i = 0; i < PW * PH; ++i) {
    const auto v = std::uint32_t(i + 3) * 2654435761u;
    const int x = i % PW;
    const int y = i / PW;
    const std::uint8_t alpha = (x + 2 * y) % 7 == 0 ? 0 : (x * y) % 3 == 1 ? std::uint8_t(v >> 24) : 255;
    pix[std::size_t(i)] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v), alpha);
    pix8[std::size_t(i)] = AlphaP{std::uint8_t(v >> 13), alpha};
    cov[std::size_t(i)] = std::uint8_t(v >> 20);
  }
  for (int i = 0; i < 256; ++i) pal[std::size_t(i)] = AlphaRGB(std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 13), 0x80);
  const direzi::PicData24 d24(Coord2D(PW, PH), pix.data());
  const direzi::AlphaPicData24 a24(Coord2D(PW, PH), pix.data());
  const direzi::AlphaPicData8 a8(Coord2D(PW, PH), pix8.data(), pal.data());
  const direzi::UnicolorFont uni(Coord2D(PW, PH), cov.data());
  const direzi::MulticolorFont multi(Coord2D(PW, PH), pix8.data(), pal.data());
  direzi::Picture p24;
  p24.set_data(d24);
  direzi::Picture pa24;
  pa24.set_data(a24);
  pa24.set_hot(Coord2D(4, 3));
  direzi::Picture pa8;
  pa8.set_data(a8);
  direzi::OutlineRect outline;
  outline.set_color(argb(0xFF102030));
  const Rect all(0, 0, PW, PH);
  const struct {
    const char* what;
    std::function<void(direzi::RenderingBufferInterface&)> draw;
  } cases[] = {
      {"opaque, over the top-left edges", [&](auto& b) { d24.blit(Rect(3, 2, 3 + BW, 2 + BH), b, all); }},
      {"opaque, over the bottom-right edges", [&](auto& b) { d24.blit(Rect(-9, -6, BW - 9, BH - 6), b, all); }},
      {"alpha by runs", [&](auto& b) { a24.blit(Rect(-2, -3, BW - 2, BH - 3), b, all); }},
      {"alpha by runs, clipped", [&](auto& b) { a24.blit(Rect(4, 1, 4 + BW, 1 + BH), b, Rect(5, 2, 27, 19)); }},
      {"8-bit alpha", [&](auto& b) { a8.blit(Rect(2, 5, 2 + BW, 5 + BH), b, all); }},
      {"multiply", [&](auto& b) { a24.multiply(Rect(-4, -1, BW - 4, BH - 1), b, all); }},
      {"add", [&](auto& b) { a8.add(Rect(1, -2, 1 + BW, BH - 2), b, all); }},
      {"faded at a whole pixel", [&](auto& b) { pa24.blit_subpix_alpha(-3.0f, 2.0f, Coord2D(BW, BH), b, 0.6f); }},
      {"sub-pixel", [&](auto& b) { pa24.blit_subpix_alpha(2.25f, -1.5f, Coord2D(BW, BH), b, 1.0f); }},
      {"sub-pixel 8-bit", [&](auto& b) { pa8.blit_subpix(-5.75f, 3.5f, Coord2D(BW, BH), b); }},
      {"sub-pixel opaque", [&](auto& b) { p24.blit_subpix(1.5f, 2.75f, Coord2D(BW, BH), b); }},
      {"rotated", [&](auto& b) { pa24.blit_rotate_alpha(-6.0f, -4.0f, Coord2D(BW, BH), 0.7f, b, 1.0f); }},
      {"rotated 8-bit, faded", [&](auto& b) { pa8.blit_rotate_alpha(-2.5f, -8.0f, Coord2D(BW, BH), -0.4f, b, 0.5f); }},
      {"text of one colour", [&](auto& b) { uni.blit_char(Rect(1, 2, 1 + BW - 3, 2 + BH - 1), Coord2D(3, 1), b, 0xC08040); }},
      {"text of many colours", [&](auto& b) { multi.blit_char(Rect(0, 3, BW - 2, 3 + BH - 2), Coord2D(2, 2), b, 0); }},
      {"outline, cut by the edges", [&](auto& b) { outline.draw(b, Rect(-2, 3, BW + 4, BH - 2)); }},
      {"fill", [&](auto& b) { direzi::direzi_fnc_fill_buffer(b, argb(0x80112233)); }},
  };
  for (const auto& c : cases) {
    PixelBuffer plain(Coord2D(BW, BH));
    PixelBuffer apart(Coord2D(BW, BH), pad, STRIDE);
    ASSERT_EQ(apart.get_stride(), STRIDE);
    for (int y = 0; y < BH; ++y) {
      for (int x = 0; x < BW; ++x) {
        const auto v = std::uint32_t(y * BW + x) * 40503u;
        plain.at(x, y) = apart.at(x, y) = argb(0xFF000000u | (v & 0xFFFFFFu));
      }
    }
    c.draw(plain);
    c.draw(apart);
    int diff = 0;
    int pad_changed = 0;
    for (int y = 0; y < BH; ++y) {
      for (int x = 0; x < STRIDE; ++x) {
        if (x < BW) {
          diff += plain.word(x, y) != apart.word(x, y) ? 1 : 0;
        } else {
          pad_changed += apart.word(x, y) != pad_word ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(diff, 0) << c.what;
    EXPECT_EQ(pad_changed, 0) << c.what;
  }
}

}  // namespace
