/*
 * Checks how picture resources are validated, turned into picture or font objects, and drawn as
 * text. Tests build resource bytes in memory or in a temporary bundle, ApicFile checks the header,
 * and a factory then chooses the class from type and depth. Fonts get their glyphs from the last
 * row of the picture. The drawing tests compare blended pixels with values worked out separately,
 * down to the alpha byte. The bundle test sets process-wide singletons, so the plug-in path and
 * resource method it chooses stay in force after it.
 */
#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/TextFrame.h"
#include "support/TempHome.h"
#include "skingen/apic/ApicWriter.h"
#include "support/direzi/PixelBuffer.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using skingen::Bytes;

// Returns the message so that tests can compare exact text. Only std::runtime_error is caught, so
// an exception of another kind escapes and fails the test. The fixed text for no exception lets
// success be compared in the same way.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no exception)";
}

// A negative length means the whole buffer. An explicit one presents a shorter resource over the
// same bytes, as with 35 for a header cut one byte short. The object is thrown away at once, since
// the constructor does all the checks.
std::string read_error(const Bytes& b, std::int64_t len = -1) {
  return error_of([&] { direzi::ApicFile(b.data(), len < 0 ? std::int64_t(b.size()) : len, "pic"); });
}

// The second pixel uses index 1, the last palette entry. Lowering the colour count to 1 thus makes
// the pixel data invalid, and raising it to 3 makes the palette run past the end of the resource.
Bytes valid8() { return skingen::make_opaque8(2, 1, {0, 1}, {0xFF000000, 0xFFFFFFFF}); }

TEST(ApicFileTest, TheTenChecksInOrder) {
  // Takes the bytes by value, so a case starts from an intact picture and changes one word only.
  // Nested calls change two words where a check can be reached only by a combination.
  const auto patched = [](Bytes b, int word, std::int32_t v) {
    skingen::set_apic_word(b, word, v);
    return b;
  };
  const Bytes ok24 = skingen::make_opaque24(2, 2, {1, 2, 3, 4});
  const struct {
    Bytes bytes;
    const char* expected;
  } cases[] = {
      {patched(ok24, 0, 0), "Wrong apic platform endian. Name = pic : 0"},
      {patched(ok24, 1, 40), "Wrong apic header size. Name = pic"},
      {patched(ok24, 3, 16), "Wrong apic depth. Name = pic"},
      {patched(ok24, 4, -1), "Apic width is negative. Name = pic"},
      {patched(ok24, 5, -2), "Apic height is negative. Name = pic"},
      {patched(valid8(), 6, 257), "Apic nbr pal color out of range. Name = pic"},
      {patched(ok24, 2, 3), "Wrong apic type. Name = pic"},
      {patched(ok24, 2, -1), "Wrong apic type. Name = pic"},
      {patched(patched(ok24, 2, 2), 3, 8), "Apic mask type imcompatible with depht. Name = pic"},
      {patched(patched(ok24, 2, 1), 3, 0), "Apic alpha type imcompatible with depht. Name = pic"},
      {patched(ok24, 3, 0), "Apic opaque type imcompatible with depht. Name = pic"},
      {patched(ok24, 7, 35), "Apic picture index out of range. Name = pic"},
      {patched(ok24, 7, 37), "Apic picture index out of range. Name = pic"},
      {patched(ok24, 4, 0x7FFFFFFF), "Apic picture index out of range. Name = pic"},
      {patched(patched(ok24, 4, 0x7FFFFFFF), 5, 0x7FFFFFFF), "Apic picture index out of range. Name = pic"},
      {patched(patched(ok24, 7, -1), 4, 0), "Apic picture index out of range. Name = pic"},
      {patched(valid8(), 8, 35), "Apic palette index out of range. Name = pic"},
      {patched(valid8(), 6, 3), "Apic palette index out of range. Name = pic"},
      // An index past the palette's count is refused too.
      {patched(valid8(), 6, 1), "Apic palette index out of range. Name = pic"},
  };
  // The header is nine 32-bit words, 36 bytes, so a picture index of 35 points into it and 37
  // pushes the block past the end. The huge sizes guard the arithmetic: 0x7FFFFFFF squared wraps
  // to 1 in 32 bits, which would look like a one-pixel picture that fits. A negative index is
  // refused even when the picture is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(read_error(c.bytes), c.expected);
  }
  // Under 36 bytes the header cannot have its size.
  EXPECT_EQ(read_error(ok24, 35), "Wrong apic header size. Name = pic");
  EXPECT_EQ(read_error(Bytes(), 0), "Wrong apic header size. Name = pic");
  // Depth 24 with any palette count passes; so does an empty picture and a block that ends at
  // the very end of the resource.
  EXPECT_EQ(read_error(patched(ok24, 6, 100000)), "(no exception)");
  EXPECT_EQ(read_error(skingen::make_opaque24(0, 0, {})), "(no exception)");
  EXPECT_EQ(read_error(valid8()), "(no exception)");
  const Bytes endian = patched(ok24, 0, 0);
  // The accepted value of word 0; the 0 in the first case is refused and quoted at the end of its
  // message.
  EXPECT_EQ(read_error(patched(ok24, 0, 0x1234ABCD)), "(no exception)");
  (void)endian;
}

// The results are told apart by dynamic_cast, because the factory returns only the common
// interface. A mask passes the header checks but is refused as a picture, while an opaque picture
// of size 0 x 0 is allowed.
TEST(ApicFileTest, FactoryMakesTheFourKinds) {
  const Bytes o24 = skingen::make_opaque24(1, 1, {0xFF112233});
  const Bytes a24 = skingen::make_alpha24(1, 1, {0x80112233});
  const Bytes o8 = skingen::make_opaque8(1, 1, {1}, {0, 0xFF445566});
  // A pixel is a pair of palette index and alpha. Index 1 supplies the colour 0x445566, and the
  // alpha of 200 must come from the pixel, not from the palette entry's 0xFF.
  const Bytes a8 = skingen::make_alpha8(1, 1, {1, 200}, {0, 0xFF445566});
  const Bytes mask = skingen::make_mask(1, 1, {9});
  auto make = [](const Bytes& b) {
    const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), "n");
    return std::unique_ptr<direzi::PicDataInterface>(direzi::PicDataFactory::create_from(apic, "n"));
  };
  EXPECT_NE(dynamic_cast<direzi::PicData24*>(make(o24).get()), nullptr);
  EXPECT_NE(dynamic_cast<direzi::AlphaPicData24*>(make(a24).get()), nullptr);
  EXPECT_NE(dynamic_cast<direzi::PicData8*>(make(o8).get()), nullptr);
  const auto alpha8 = make(a8);
  ASSERT_NE(dynamic_cast<direzi::AlphaPicData8*>(alpha8.get()), nullptr);
  direzi::AlphaRGB out[1];
  alpha8->copy(out);
  EXPECT_EQ(out[0]._r, 0x44);
  EXPECT_EQ(out[0]._a, 200);
  EXPECT_EQ(error_of([&] { make(mask); }), "Wrong type for picture. Name = n");
  EXPECT_EQ(make(skingen::make_opaque24(0, 0, {}))->get_size(), Coord2D(0, 0));
}

TEST(ApicFileTest, ResourcesAreReadByNameFromTheBundle) {
  const std::string bundle = zolt::test::make_temp_dir("bundle") + "/T.component";
  const std::string dir = bundle + "/Contents/Resources/apic2";
  // mkdir creates a single level, so the parents have to be made in this order.
  ASSERT_EQ(::mkdir(bundle.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((bundle + "/Contents").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((bundle + "/Contents/Resources").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  skingen::write_file(dir + "/os_09.apic", skingen::make_alpha24(2, 1, {0xFF0000FF, 0x00000000}));
  std::vector<skingen::FontGlyph> glyphs(2);
  glyphs[1]._width = 2;
  skingen::write_file(dir + "/font_a.apic", skingen::make_unicolor_font(3, glyphs));
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);

  const std::unique_ptr<direzi::PicDataInterface> data(direzi::PicDataFactory::get_instance().create("os_09"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->get_size(), Coord2D(2, 1));
  const std::unique_ptr<direzi::FontInterface> font(direzi::FontFactory::get_instance().create("font_a"));
  ASSERT_EQ(font->use_char_list().size(), 2u);
  EXPECT_EQ(font->use_char_list()[1]._width, 2);
  // The file exists and is a valid picture, but 24-bit alpha data is no font format, so the font
  // factory must refuse it by name.
  EXPECT_EQ(error_of([] { direzi::FontFactory::get_instance().create("os_09"); }),
            "Wrong apic type & depth for font. Name = os_09");
  // A result of 0 means the message starts with this text; what follows it is left open.
  EXPECT_EQ(error_of([] { direzi::PicDataFactory::get_instance().create("missing"); }).rfind("Can't find file ", 0),
            0u);
}

// A unicolour font from coverage rows, read through the factory.
std::unique_ptr<direzi::FontInterface> font_of(const Bytes& b) {
  // The parsed file is a local and ends with this call, while the caller keeps the bytes in its
  // own hands.
  const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), "f");
  return std::unique_ptr<direzi::FontInterface>(direzi::FontFactory::create_from(apic, "f"));
}

// A new glyph starts wherever the marker value changes, so equal neighbours make one glyph: runs
// of 3, 2 and 1 start at columns 0, 3 and 5. The value itself does not matter, as 0 marks both the
// first and the last run. The marker row is not part of the line height, so two rows give height
// 1.
TEST(FontTest, MarkerRowRunsAreTheGlyphs) {
  // Marker row 0 0 0 255 255 0 under one glyph row.
  const Bytes b = skingen::make_mask(6, 2, {1, 1, 1, 1, 1, 1, 0, 0, 0, 255, 255, 0});
  const auto font = font_of(b);
  const auto& cl = font->use_char_list();
  ASSERT_EQ(cl.size(), 3u);
  EXPECT_EQ(cl[0]._x, 0);
  EXPECT_EQ(cl[0]._width, 3);
  EXPECT_EQ(cl[1]._x, 3);
  EXPECT_EQ(cl[1]._width, 2);
  EXPECT_EQ(cl[2]._x, 5);
  EXPECT_EQ(cl[2]._width, 1);
  EXPECT_EQ(font->get_line_height(), 1);
  // A picture with a marker row but no columns still gives a list of one glyph, whereas a height
  // of 0 has no marker row and is refused.
  EXPECT_EQ(font_of(skingen::make_mask(0, 1, {}))->use_char_list().size(), 1u);
  EXPECT_EQ(error_of([] { font_of(skingen::make_mask(3, 0, {})); }), "Font picture height out of range. Name = f");
  EXPECT_EQ(error_of([] { font_of(skingen::make_alpha24(1, 2, {})); }), "Wrong apic type & depth for font. Name = f");
}

// Glyphs 0..2 of widths 3, 2, 1, each a solid block of its own coverage; line height 2.
class PrintFixture : public ::testing::Test {
protected:
  // A text byte is used as the glyph index, so byte 1 draws two columns and byte 2 draws one. Each
  // glyph needs width * 2 coverage values for its two rows.
  void SetUp() override {
    std::vector<skingen::FontGlyph> glyphs(3);
    const int widths[3] = {3, 2, 1};
    for (int k = 0; k < 3; ++k) {
      glyphs[k]._width = widths[k];
      glyphs[k]._pixels.assign(std::size_t(widths[k] * 2), 255);
    }
    _bytes = skingen::make_unicolor_font(2, glyphs);
    _font = font_of(_bytes);
    _frame.set_font_color(255, 255, 255);
  }
  // The columns of row 0 that were drawn, as a string of '#' and '.'.
  std::string print_row(const Rect& r, int buf_w, int row = 0) {
    // A new buffer for each call keeps one print from showing in the next. White at coverage 255
    // over black gives 254, so testing for nonzero is enough to find drawn pixels.
    zolt_test::PixelBuffer buf(Coord2D(buf_w, 4));
    _font->print(r, buf, _frame);
    std::string s;
    for (int x = 0; x < buf_w; ++x) {
      s += buf.at(x, row)._r != 0 ? '#' : '.';
    }
    return s;
  }
  // Declared before the font and therefore destroyed after it, so the bytes outlive the font read
  // from them.
  Bytes _bytes;
  std::unique_ptr<direzi::FontInterface> _font;
  direzi::TextFrame _frame;
};

// Justification 2 aligns right and 1 centres. The text is 3 columns wide, so in a frame of 7 it
// starts at 7 - 3 = 4 or at (7 - 3) / 2 = 2.
TEST_F(PrintFixture, JustificationAndCutting) {
  _frame.set_text("\x01\x03\x02");  // widths 2 + 1; byte 3 has no glyph: skipped, no advance
  _frame.set_size(Coord2D(3, 2));
  _frame.set_justification(2);
  EXPECT_EQ(print_row(Rect(0, 0, 6, 4), 6), "###...");  // exactly as wide: starts at the left edge
  _frame.set_size(Coord2D(7, 2));
  EXPECT_EQ(print_row(Rect(0, 0, 7, 4), 7), "....###");
  _frame.set_justification(1);
  EXPECT_EQ(print_row(Rect(0, 0, 7, 4), 7), "..###..");
}

// The two glyphs have different coverages, so a pixel tells which glyph it came from. The offset
// is -1.5 cut toward zero: glyph 1 loses one column and fills columns 0 and 1, and glyph 2 begins
// at column 2. Rounding down to -2 would already put glyph 2 in column 1.
TEST_F(PrintFixture, CentringWiderTextCutsTheLeftGlyph) {
  std::vector<skingen::FontGlyph> glyphs(3);
  glyphs[0]._width = 1;
  glyphs[1]._width = 3;
  glyphs[1]._pixels.assign(6, 100);
  glyphs[2]._width = 3;
  glyphs[2]._pixels.assign(6, 255);
  const Bytes b = skingen::make_unicolor_font(2, glyphs);
  const auto font = font_of(b);
  _frame.set_text("\x01\x02");
  _frame.set_size(Coord2D(3, 2));
  _frame.set_justification(1);  // J = (3 - 6) / 2 = -1
  zolt_test::PixelBuffer buf(Coord2D(3, 2));
  font->print(Rect(0, 0, 3, 2), buf, _frame);
  EXPECT_EQ(buf.at(0, 0)._r, (255 * 100) >> 8);
  EXPECT_EQ(buf.at(1, 0)._r, (255 * 100) >> 8);
  EXPECT_EQ(buf.at(2, 0)._r, 254);
}

TEST_F(PrintFixture, ScrolledAndLowFrames) {
  _frame.set_text("\x01\x02");
  _frame.set_size(Coord2D(10, 2));
  // r starting 2 columns into the frame: glyph 1 is cut away, glyph 2 comes first.
  EXPECT_EQ(print_row(Rect(2, 0, 8, 4), 6), "#.....");
  // Starting one column into the frame leaves the second column of glyph 1, followed directly by
  // the single column of glyph 2.
  EXPECT_EQ(print_row(Rect(1, 0, 7, 4), 6), "##....");
  // Entirely outside: nothing.
  EXPECT_EQ(print_row(Rect(20, 0, 26, 4), 6), "......");
  EXPECT_EQ(print_row(Rect(0, 5, 6, 9), 6), "......");
  // A frame one row high shows only the top row.
  _frame.set_size(Coord2D(10, 1));
  EXPECT_EQ(print_row(Rect(0, 0, 6, 4), 6, 1), "......");
  EXPECT_EQ(print_row(Rect(0, 0, 6, 4), 6, 0), "###...");
  _frame.set_text("");
  EXPECT_EQ(print_row(Rect(0, 0, 6, 4), 6), "......");
}

// Glyph rows go four pixels a step: over glyphs of every width up to 17 and beyond, from
// unaligned columns of the picture to unaligned buffer columns, with coverages 0, 255 and in
// between (in runs and pixel by pixel), in colours of both extremes, a mixed one and one wider
// than 24 bits, both kinds must give, word for word, each pixel moved toward its colour by its
// weight (the coverage, or 255 less the alpha), the buffer's alpha byte kept.
TEST(FontTest, FourPixelsAStepMatchThePixelRule) {
  constexpr int PIC_W = 48;
  constexpr int PIC_H = 4;  // three glyph rows and the marker row
  // Row 0 holds each weight for five columns, so a group of four may be uniform or cross a change.
  // Row 1 mixes the same weights from pixel to pixel, and the other rows spread over the whole
  // byte range, starting 11, 48, 85.
  const auto weight_of = [](int x, int y) -> std::uint32_t {
    constexpr std::uint32_t W[] = {0, 255, 1, 128, 254};
    return y == 0 ? W[(x / 5) % 5] : y == 1 ? W[(x * 3 + x / 4) % 5] : std::uint32_t(x * 37 + 11) % 256;
  };
  std::vector<std::uint32_t> cov;
  std::vector<std::uint32_t> idx_alpha;
  for (int y = 0; y < PIC_H; ++y) {
    for (int x = 0; x < PIC_W; ++x) {
      cov.push_back(weight_of(x, y));
      idx_alpha.push_back(std::uint32_t(x * 7 + y) % 4);
      idx_alpha.push_back(weight_of(x, y));
    }
  }
  // The top bytes differ on purpose from one entry to the next: they must have no effect, and the
  // expected colour is masked to its low 24 bits.
  const std::vector<std::uint32_t> pal = {0xFF000000, 0x12FFFFFF, 0x80A0B0C0, 0x00375A7F};
  const Bytes uni_bytes = skingen::make_mask(PIC_W, PIC_H, cov);
  const Bytes multi_bytes = skingen::make_alpha8(PIC_W, PIC_H, idx_alpha, pal);
  const auto uni = font_of(uni_bytes);
  const auto multi = font_of(multi_bytes);
  // The shift rounds down for negative differences too, so the two directions are not symmetrical.
  // At weight 255, going from 0 to 255 gives 254, but going from 255 to 0 gives -65025 >> 8 = -255
  // and reaches 0 exactly.
  const auto toward = [](int d, int c, int w) { return std::uint32_t(std::uint8_t(d + (((c - d) * w) >> 8))); };
  // Red is taken without a mask, so 0x1FF8040 has a red of 511. Over 0 at weight 255 that makes
  // 509, which the byte cast turns into 253. The fast path must wrap in the same way and must not
  // spill into the alpha byte.
  const auto moved = [&](std::uint32_t d, long c, int w) {
    return (d & 0xFF000000u) | toward(int(d >> 16 & 255), int(c >> 16), w) << 16 |
           toward(int(d >> 8 & 255), int(c >> 8 & 255), w) << 8 | toward(int(d & 255), int(c & 255), w);
  };
  const long colours[] = {0xFFFFFF, 0x000000, 0x3C9F01, 0x1FF8040};
  int nbr_cases = 0;
  for (int w = 1; w <= 20; ++w) {
    for (const int sx : {0, 1, 3, 5}) {
      for (const int dx : {0, 1, 2}) {
        for (const long colour : colours) {
          for (int kind = 0; kind < 2; ++kind) {
            // The extra four columns and the row above the glyph remain outside the target area,
            // so a write that goes too far shows up in the full comparison below.
            const Coord2D buf_size(w + 4, PIC_H);
            zolt_test::PixelBuffer got(buf_size);
            for (std::size_t i = 0; i < got._pix_arr.size(); ++i) {
              // An odd multiplier gives each pixel a different word, alpha included, so a pixel
              // that is swapped or shifted cannot match by chance.
              got._pix_arr[i] = zolt_test::argb(std::uint32_t(i + 3) * 2654435761u);
            }
            // The copy has to be taken before the blit, because the expected result is worked out
            // from the untouched destination.
            zolt_test::PixelBuffer want = got;
            const Rect src(sx, 0, sx + w, PIC_H - 1);
            (kind == 0 ? *uni : *multi).blit_char(src, Coord2D(dx, 1), got, colour);
            for (int y = 0; y < PIC_H - 1; ++y) {
              for (int x = 0; x < w; ++x) {
                const std::uint32_t d = want.word(dx + x, 1 + y);
                const std::uint32_t p = weight_of(sx + x, y);
                // Index and alpha alternate in the list, so the index of a pixel sits at twice its
                // position.
                const std::uint32_t c = pal[idx_alpha[std::size_t(2 * (y * PIC_W + sx + x))]];
                want.at(dx + x, 1 + y) = zolt_test::argb(kind == 0 ? moved(d, colour, int(p))
                                                                   : moved(d, long(c & 0xFFFFFF), int(255 - p)));
              }
            }
            ++nbr_cases;
            for (int y = 0; y < buf_size._y; ++y) {
              for (int x = 0; x < buf_size._x; ++x) {
                ASSERT_EQ(got.word(x, y), want.word(x, y))
                    << (kind == 0 ? "unicolour" : "multicolour") << " width " << w << " from column " << sx
                    << " to column " << dx << " colour " << std::hex << colour << std::dec << " pixel (" << x
                    << ", " << y << ")";
              }
            }
          }
        }
      }
    }
  }
  // Confirms that all 1920 combinations were compared, so an emptied loop cannot pass unnoticed.
  EXPECT_EQ(nbr_cases, 20 * 4 * 3 * 4 * 2);
}

// Both pictures have one glyph row and a marker row that splits them into two glyphs one column
// wide; in the multicolour one the palette index makes the split, as the alpha there is 255
// throughout. One blit covers both glyphs, so it shows full strength and no effect side by side.
TEST(FontTest, BlendsOfBothKindsAndTextFrame) {
  // Unicolour: coverage 255 in white over black gives 254, coverage 0 leaves the pixel.
  const Bytes uni = skingen::make_mask(2, 2, {255, 0, 0, 1});
  const auto ufont = font_of(uni);
  zolt_test::PixelBuffer buf(Coord2D(2, 1), zolt_test::argb(0x7F000000));
  ufont->blit_char(Rect(0, 0, 2, 1), Coord2D(0, 0), buf, 0xFFFFFF);
  EXPECT_EQ(buf.word(0, 0), 0x7FFEFEFEu);
  EXPECT_EQ(buf.word(1, 0), 0x7F000000u);
  // Multicolour: transparency 0 gives d + (((c - d) * 255) >> 8), 255 leaves the pixel.
  const Bytes multi = skingen::make_alpha8(2, 2, {1, 0, 1, 255, 0, 255, 1, 255}, {0, 0xFFFFFFFF});
  const auto mfont = font_of(multi);
  ASSERT_EQ(mfont->use_char_list().size(), 2u);
  zolt_test::PixelBuffer buf2(Coord2D(2, 1));
  // The colour argument is 0 but the pixel still turns white, since a multicolour font takes its
  // colours from the palette.
  mfont->blit_char(Rect(0, 0, 2, 1), Coord2D(0, 0), buf2, 0);
  EXPECT_EQ(buf2.word(0, 0), 0x00FEFEFEu);
  EXPECT_EQ(buf2.word(1, 0), 0u);

  direzi::TextFrame frame;
  // 8421504 is 0x808080, the mid grey a frame has before a colour is set.
  EXPECT_EQ(frame.get_font_color(), 8421504);
  frame.set_font_color(255, 0, 128);
  EXPECT_EQ(frame.get_font_color(), 0xFF0080);
  // Components are packed without being limited to a byte, so a red of 256 produces a value wider
  // than 24 bits, the kind of colour the blit test above also covers.
  frame.set_font_color(256, 0, 0);
  EXPECT_EQ(frame.get_font_color(), 256L << 16);
  frame.set_text("AB");
  EXPECT_EQ(frame.get_mapped_text(), std::string("\x41\x42"));
  // The mapped text must follow the new text and keep nothing of the longer one before it.
  frame.set_text("C");
  EXPECT_EQ(frame.get_mapped_text(), "C");
}

}  // namespace
