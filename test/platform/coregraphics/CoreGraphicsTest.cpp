#include "platform/coregraphics/CoreGraphicsStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

namespace cg = platform::coregraphics;

// Pixel memory of W x H with a context over it; device space y-up.
struct Target {
  Target(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0x123456) {
    context = cg::create_pixel_context(pixels.data(), w, h);
  }
  ~Target() { CGContextRelease(context); }
  uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

  int width;
  int height;
  std::vector<uint32_t> pixels;
  CGContextRef context;
};

// A W x H picture in the toolkit's memory order (blue, green, red, alpha): row r, column c has
// red r * 16 + c, green 0x80, blue 0x40 + r.
struct Picture {
  Picture(int w, int h) : width(w), height(h), bytes(std::size_t(w) * std::size_t(h) * 4) {
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        unsigned char* p = &bytes[(std::size_t(r) * std::size_t(w) + std::size_t(c)) * 4];
        p[0] = static_cast<unsigned char>(0x40 + r);
        p[1] = 0x80;
        p[2] = static_cast<unsigned char>(r * 16 + c);
        p[3] = 0x11;  // never shown
      }
    }
    space = CGColorSpaceCreateDeviceRGB();
    provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
  }
  ~Picture() {
    CGDataProviderRelease(provider);
    CGColorSpaceRelease(space);
  }
  CGImageRef make(CGBitmapInfo info = 0x2006) const {
    return CGImageCreate(std::size_t(width), std::size_t(height), 8, 32, std::size_t(width) * 4, space, info, provider,
                         nullptr, false, kCGRenderingIntentDefault);
  }
  static uint32_t expected(int r, int c) { return uint32_t(r * 16 + c) << 16 | 0x8000u | uint32_t(0x40 + r); }

  int width;
  int height;
  std::vector<unsigned char> bytes;
  CGColorSpaceRef space;
  CGDataProviderRef provider;
};

// The window's matrix for a flipped view: y downward from the top of the area.
void flip_for_view(CGContextRef c, int height) {
  CGContextTranslateCTM(c, 0, height);
  CGContextScaleCTM(c, 1, -1);
}

// How a tile of an off-screen buffer is shown in a flipped view: clip to the tile, flip back to
// y-up and draw the whole buffer so that its first row lands at view row pos_y.
void blit_tile(CGContextRef c, CGImageRef img, int pos_x, int pos_y, int tile_w, int tile_h, int buf_h, bool flip) {
  CGContextSaveGState(c);
  CGContextClipToRect(c, CGRectMake(pos_x, pos_y, tile_w, tile_h));
  if (flip) CGContextScaleCTM(c, 1, -1);
  CGContextDrawImage(c, CGRectMake(pos_x, -pos_y - buf_h, CGImageGetWidth(img), buf_h), img);
  CGContextRestoreGState(c);
}

TEST(CoreGraphicsTest, TileOfAFlippedViewLandsUprightAtItsViewRow) {
  Target t(40, 30);
  Picture pic(8, 6);
  CGImageRef img = pic.make();
  ASSERT_NE(img, nullptr);
  flip_for_view(t.context, t.height);
  blit_tile(t.context, img, 10, 5, 8, 3, pic.height, true);
  // The first row of the picture at view row 5, its column 0 at view column 10.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t.at(10 + c, 5 + r), Picture::expected(r, c)) << r << "," << c;
  }
  // The clip keeps the rest of the picture out.
  EXPECT_EQ(t.at(10, 8), 0x123456u);
  EXPECT_EQ(t.at(9, 5), 0x123456u);
  EXPECT_EQ(t.at(18, 5), 0x123456u);
  EXPECT_EQ(t.at(10, 4), 0x123456u);
  CGImageRelease(img);
}

TEST(CoreGraphicsTest, AMissingFlipShowsInThePixels) {
  Target t(40, 30);
  Picture pic(8, 6);
  CGImageRef img = pic.make();
  flip_for_view(t.context, t.height);
  // Without flipping back, the image lies above the clip and nothing of it shows.
  blit_tile(t.context, img, 10, 5, 8, 6, pic.height, false);
  for (uint32_t p : t.pixels) EXPECT_EQ(p, 0x123456u);
  // Drawn straight into the flipped space, it lands upside down.
  CGContextDrawImage(t.context, CGRectMake(0, 0, 8, 6), img);
  EXPECT_EQ(t.at(0, 0), Picture::expected(5, 0));
  EXPECT_EQ(t.at(0, 5), Picture::expected(0, 0));
  CGImageRelease(img);
}

TEST(CoreGraphicsTest, AScaledImageRepeatsItsPixels) {
  Target t(16, 12);
  Picture pic(8, 6);
  CGImageRef img = pic.make();
  CGContextDrawImage(t.context, CGRectMake(0, 0, 16, 12), img);
  // Twice the size: each picture pixel covers 2 x 2 device pixels, the first row at the top.
  EXPECT_EQ(t.at(0, 0), Picture::expected(0, 0));
  EXPECT_EQ(t.at(1, 1), Picture::expected(0, 0));
  EXPECT_EQ(t.at(2, 1), Picture::expected(0, 1));
  EXPECT_EQ(t.at(15, 11), Picture::expected(5, 7));
  EXPECT_EQ(t.at(6, 4), Picture::expected(2, 3));
  CGImageRelease(img);
}

TEST(CoreGraphicsTest, UnflippedSpaceHasItsOriginAtTheBottomLeft) {
  Target t(10, 10);
  CGContextSetRGBFillColor(t.context, 1, 0, 0, 1);
  CGContextFillRect(t.context, CGRectMake(0, 0, 2, 1));
  EXPECT_EQ(t.at(0, 9), 0xFF0000u);
  EXPECT_EQ(t.at(1, 9), 0xFF0000u);
  EXPECT_EQ(t.at(2, 9), 0x123456u);
  EXPECT_EQ(t.at(0, 8), 0x123456u);
  // Saved states bring the matrix and the clip back.
  CGContextSaveGState(t.context);
  CGContextClipToRect(t.context, CGRectMake(0, 0, 1, 1));
  CGContextTranslateCTM(t.context, 5, 5);
  CGContextRestoreGState(t.context);
  CGContextSetRGBFillColor(t.context, 0, 0, 1, 1);
  CGContextFillRect(t.context, CGRectMake(3, 0, 2, 2));
  EXPECT_EQ(t.at(3, 9), 0x0000FFu);
  EXPECT_EQ(t.at(4, 8), 0x0000FFu);
}

TEST(CoreGraphicsTest, ImagesOfOtherFormatsOrShortDataAreRefused) {
  Picture pic(8, 6);
  CGImageRef big = pic.make(kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Big);
  ASSERT_NE(big, nullptr);
  Target t(8, 6);
  CGContextDrawImage(t.context, CGRectMake(0, 0, 8, 6), big);
  // Bytes blue, green, red, alpha read as X R G B.
  EXPECT_EQ(t.at(0, 0), 0x800000u | uint32_t(0) << 8 | 0x11u);
  CGImageRelease(big);
  EXPECT_EQ(pic.make(1 /* premultiplied last */), nullptr);
  EXPECT_EQ(pic.make(0x2006 | 0x100 /* float */), nullptr);
  EXPECT_EQ(CGImageCreate(8, 7, 8, 32, 32, pic.space, 0x2006, pic.provider, nullptr, false, 0), nullptr);
  EXPECT_EQ(CGImageCreate(8, 6, 8, 24, 32, pic.space, 0x2006, pic.provider, nullptr, false, 0), nullptr);
  EXPECT_EQ(CGImageCreate(8, 6, 8, 32, 32, nullptr, 0x2006, pic.provider, nullptr, false, 0), nullptr);
}

// Drawn at its own size, a row is one run of pixels: every layout converts each pixel of the run
// (runs of every length around the vector steps of four and sixteen), and what lies outside the
// clip or the image stays.
TEST(CoreGraphicsTest, EveryLayoutConvertsWholeRowsAtItsOwnSize) {
  const struct {
    CGBitmapInfo info;
    int r, g, b;  // the byte of each component in the picture's pixel (blue, green, red, 0x11)
  } cases[] = {
      {kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, 2, 1, 0},
      {kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder32Little, 3, 2, 1},
      {kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Big, 1, 2, 3},
      {kCGImageAlphaNoneSkipLast | kCGBitmapByteOrderDefault, 0, 1, 2},
  };
  for (const int w : {1, 3, 4, 11, 15, 16, 17, 35}) {
    Picture pic(w, 3);
    const int tw = w + 5;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "info " << c.info << " width " << w);
      CGImageRef img = pic.make(c.info);
      ASSERT_NE(img, nullptr);
      Target t(tw, 5);
      CGContextSaveGState(t.context);
      CGContextClipToRect(t.context, CGRectMake(0, 0, w + 2, 5));
      CGContextDrawImage(t.context, CGRectMake(3, 1, w, 3), img);
      CGContextRestoreGState(t.context);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < tw; ++x) {
          uint32_t want = 0x123456u;
          if (x >= 3 && x < w + 2 && y >= 1 && y < 4) {
            const unsigned char* p = &pic.bytes[(std::size_t(3 - y) * std::size_t(w) + std::size_t(x - 3)) * 4];
            want = uint32_t(p[c.r]) << 16 | uint32_t(p[c.g]) << 8 | p[c.b];
          }
          // The target's first row is the top one; the image's first row lands at the top.
          ASSERT_EQ(t.at(x, 4 - y), want) << x << "," << y;
        }
      }
      CGImageRelease(img);
    }
  }
}

// The 256-bit conversion of a row against the baseline one, bit for bit: every layout, every run
// length up to a few vector steps and some past the long step, every start of the image's bytes
// and of the context's words within a vector's width. The context's row is longer than the run
// (and the clip ends it), so a step that writes past the run's end shows too.
TEST(CoreGraphicsTest, WideRowsConvertAsTheBaselineRows) {
  if (!cg::use_wide_rows(true)) GTEST_SKIP() << "no 256-bit integer vectors on this processor";
  const CGBitmapInfo layouts[] = {
      kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little,
      kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder32Little,
      kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Big,
      kCGImageAlphaNoneSkipLast | kCGBitmapByteOrderDefault,
  };
  constexpr int kRows = 2;
  constexpr int kMaxRun = 1031;
  constexpr std::size_t kRowBytes = std::size_t(kMaxRun) * 4;
  // Bytes of no pattern, every component and the skipped byte different from pixel to pixel.
  std::vector<unsigned char> bytes(kRowBytes * kRows + 64);
  uint32_t seed = 12345;
  for (unsigned char& v : bytes) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<unsigned char>(seed >> 24);
  }
  const auto aligned = [](auto* p) { return (32 - reinterpret_cast<std::uintptr_t>(p) % 32) % 32; };
  unsigned char* const src0 = bytes.data() + aligned(bytes.data());
  const int ctx_w = kMaxRun + 16;
  std::vector<uint32_t> wide(std::size_t(ctx_w) * kRows + 8);
  std::vector<uint32_t> narrow(wide.size());
  uint32_t* const wide0 = wide.data() + aligned(wide.data()) / 4;
  uint32_t* const narrow0 = narrow.data() + aligned(narrow.data()) / 4;
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  std::vector<int> runs;
  for (int n = 0; n <= 70; ++n) runs.push_back(n);
  for (const int n : {127, 255, 256, 257, 300, kMaxRun}) runs.push_back(n);
  for (const CGBitmapInfo info : layouts) {
    for (int src_ofs = 0; src_ofs < 32; ++src_ofs) {
      CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, src0 + src_ofs, kRowBytes * kRows, nullptr);
      CGImageRef img = CGImageCreate(kMaxRun, kRows, 8, 32, kRowBytes, space, info, provider, nullptr, false,
                                     kCGRenderingIntentDefault);
      ASSERT_NE(img, nullptr);
      for (int dst_ofs = 0; dst_ofs < 8; ++dst_ofs) {
        for (const int n : runs) {
          // The run starts at the context's column dst_ofs of a context over aligned words.
          const auto draw = [&](uint32_t* px, bool use_wide) {
            std::fill(px, px + std::size_t(ctx_w) * kRows, 0xA5A5A5A5u);
            CGContextRef c = cg::create_pixel_context(px, ctx_w, kRows);
            CGContextClipToRect(c, CGRectMake(dst_ofs, 0, n, kRows));
            cg::use_wide_rows(use_wide);
            CGContextDrawImage(c, CGRectMake(dst_ofs, 0, kMaxRun, kRows), img);
            CGContextRelease(c);
          };
          draw(narrow0, false);
          draw(wide0, true);
          // Converted words have a clear fourth byte, the untouched ones do not: the run drawn
          // is the run asked for, so the two agreeing is not the two drawing nothing.
          ASSERT_EQ(std::count_if(narrow0, narrow0 + std::size_t(ctx_w) * kRows, [](uint32_t w) { return w >> 24 == 0; }),
                    n * kRows);
          for (std::size_t k = 0; k < std::size_t(ctx_w) * kRows; ++k) {
            ASSERT_EQ(wide0[k], narrow0[k]) << "layout " << info << " run " << n << " image byte " << src_ofs
                                            << " context word " << dst_ofs << ": at " << k % ctx_w << "," << k / ctx_w;
          }
        }
      }
      CGImageRelease(img);
      CGDataProviderRelease(provider);
    }
  }
  CGColorSpaceRelease(space);
}

int nbr_released = 0;
void count_release(void*, const void*, size_t) { ++nbr_released; }

// What a toolkit needs to draw into a context's pixels itself: the memory, its layout and
// format, and the clip in user space under a flipped, moved matrix.
TEST(CoreGraphicsTest, ABitmapContextTellsItsMemoryLayoutAndClip) {
  std::vector<uint32_t> px(40 * 30);
  CGContextRef c = cg::create_pixel_context(px.data(), 40, 30);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CGBitmapContextGetData(c), px.data());
  EXPECT_EQ(CGBitmapContextGetWidth(c), 40u);
  EXPECT_EQ(CGBitmapContextGetHeight(c), 30u);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(c), 160u);
  EXPECT_EQ(CGBitmapContextGetBitmapInfo(c), CGBitmapInfo(kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little));
  const auto expect_box = [](CGRect r, double x, double y, double w, double h, const char* what) {
    EXPECT_EQ(r.origin.x, x) << what;
    EXPECT_EQ(r.origin.y, y) << what;
    EXPECT_EQ(r.size.width, w) << what;
    EXPECT_EQ(r.size.height, h) << what;
  };
  expect_box(CGContextGetClipBoundingBox(c), 0, 0, 40, 30, "the whole context");
  // A flipped view whose top-left corner is device (5, 25): user y grows downward from there.
  CGContextSaveGState(c);
  CGContextConcatCTM(c, CGAffineTransform{1, 0, 0, -1, 5, 25});
  CGContextClipToRect(c, CGRectMake(2, 3, 10, 50));  // runs past the context's bottom
  expect_box(CGContextGetClipBoundingBox(c), 2, 3, 10, 22, "clipped, flipped and moved");
  CGContextClipToRect(c, CGRectMake(20, 3, 4, 4));  // beside the clip: nothing left
  expect_box(CGContextGetClipBoundingBox(c), 0, 0, 0, 0, "empty");
  CGContextRestoreGState(c);
  CGContextScaleCTM(c, 0, 1);
  expect_box(CGContextGetClipBoundingBox(c), 0, 0, 0, 0, "a matrix with no inverse");
  CGContextRelease(c);
  // A context of the caller's format keeps it; none has no memory.
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGContextRef p = CGBitmapContextCreate(px.data(), 40, 30, 8, 160, space, 0x2002);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CGBitmapContextGetBitmapInfo(p), CGBitmapInfo(0x2002));
  CGContextRelease(p);
  CGColorSpaceRelease(space);
  EXPECT_EQ(CGBitmapContextGetData(nullptr), nullptr);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(nullptr), 0u);
}

TEST(CoreGraphicsTest, ProviderDataAreReleasedAfterTheLastImage) {
  std::vector<unsigned char> bytes(16);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), count_release);
  CGImageRef img = CGImageCreate(2, 2, 8, 32, 8, space, 0x2006, provider, nullptr, false, 0);
  ASSERT_NE(img, nullptr);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
  EXPECT_EQ(nbr_released, 0);
  CGImageRelease(img);
  EXPECT_EQ(nbr_released, 1);
}

TEST(CoreGraphicsTest, DisplayAndCursorCallsAreRecorded) {
  cg::reset_cursor();
  cg::set_main_display_size(1280, 800);
  const CGRect b = CGDisplayBounds(CGMainDisplayID());
  EXPECT_EQ(b.size.width, 1280);
  EXPECT_EQ(b.size.height, 800);
  EXPECT_EQ(CGDisplayHideCursor(CGMainDisplayID()), kCGErrorSuccess);
  EXPECT_EQ(CGDisplayHideCursor(CGMainDisplayID()), kCGErrorSuccess);
  EXPECT_EQ(cg::get_cursor_hide_count(), 2);
  CGWarpMouseCursorPosition(CGPointMake(100, 40));
  EXPECT_EQ(cg::get_cursor_position().x, 100);
  EXPECT_EQ(cg::get_cursor_position().y, 40);
  CGDisplayShowCursor(CGMainDisplayID());
  CGDisplayShowCursor(CGMainDisplayID());
  CGDisplayShowCursor(CGMainDisplayID());
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  CGSetLocalEventsSuppressionInterval(0);
  const auto calls = cg::take_cursor_calls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[2].kind, cg::CursorCall::WARP);
  EXPECT_EQ(calls[2].point.x, 100);
  EXPECT_EQ(calls[6].kind, cg::CursorCall::SUPPRESSION_INTERVAL);
  EXPECT_EQ(CGDisplayHideCursor(7), kCGErrorIllegalArgument);
  cg::set_main_display_size(1440, 900);
}

}  // namespace
