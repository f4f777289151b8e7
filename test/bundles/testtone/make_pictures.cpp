// Writes the test product's editor pictures and font into a folder:
//   testtone_make_pictures <folder>
// testtone_bkg (opaque, 320 x 200), testtone_logo (opaque, 40 x 40) and testtone_font (a
// unicolour font: a solid block for each printable character, a blank space), testtone_knob
// (the gain knob's frames) and testtone_switch (a position of the waveform switch).
#include <cstdio>
#include <string>
#include <vector>

#include "support/direzi/ApicWriter.h"
#include "test_product/TesttoneEditor.h"
#include "test_product/TesttoneWidgets.h"

namespace {

std::vector<std::uint32_t> solid(int w, int h, long rgb) {
  return std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), 0xFF000000u | std::uint32_t(rgb));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testtone_make_pictures <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  using E = TesttoneEditor;
  zolt_test::write_file(dir + "/testtone_bkg.apic",
                        zolt_test::make_opaque24(E::WIDTH, E::HEIGHT, solid(E::WIDTH, E::HEIGHT, E::BKG_COLOUR)));
  zolt_test::write_file(dir + "/testtone_logo.apic", zolt_test::make_opaque24(E::LOGO_SIZE, E::LOGO_SIZE,
                                                                             solid(E::LOGO_SIZE, E::LOGO_SIZE, E::LOGO_COLOUR)));
  std::vector<zolt_test::FontGlyph> glyphs = zolt_test::make_glyph_table();
  for (int c = 32; c < 127; ++c) {
    zolt_test::FontGlyph& g = glyphs[std::size_t(c)];
    g._width = E::GLYPH_ADVANCE;
    g._pixels.assign(std::size_t(E::GLYPH_ADVANCE) * E::LINE_HEIGHT, 0);
    if (c == ' ') continue;
    for (int y = 1; y < E::LINE_HEIGHT - 1; ++y) {
      for (int x = 0; x < E::GLYPH_ADVANCE - 1; ++x) g._pixels[std::size_t(y * E::GLYPH_ADVANCE + x)] = 255;
    }
  }
  zolt_test::write_file(dir + "/testtone_font.apic", zolt_test::make_unicolor_font(E::LINE_HEIGHT, glyphs));
  // The knob's frames one above the other, each a square with its dot; the switch's position.
  using W = TesttoneWidgets;
  std::vector<std::uint32_t> knob = solid(W::KNOB_SIZE, W::KNOB_SIZE * W::KNOB_FRAMES, W::KNOB_COLOUR);
  for (int i = 0; i < W::KNOB_FRAMES; ++i) {
    int dx = 0;
    int dy = 0;
    W::get_dot_pos(i, dx, dy);
    for (int y = 0; y < W::DOT_SIZE; ++y) {
      for (int x = 0; x < W::DOT_SIZE; ++x) {
        knob[std::size_t((i * W::KNOB_SIZE + dy + y) * W::KNOB_SIZE + dx + x)] = 0xFF000000u | std::uint32_t(W::DOT_COLOUR);
      }
    }
  }
  zolt_test::write_file(dir + "/testtone_knob.apic", zolt_test::make_opaque24(W::KNOB_SIZE, W::KNOB_SIZE * W::KNOB_FRAMES, knob));
  zolt_test::write_file(dir + "/testtone_switch.apic",
                        zolt_test::make_opaque24(W::SWITCH_W, W::SWITCH_H, solid(W::SWITCH_W, W::SWITCH_H, W::SWITCH_COLOUR)));
  return 0;
}
