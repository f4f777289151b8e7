// Writes the test product's editor pictures and font into a folder:
//   testtone_make_pictures <folder>
// testtone_bkg (opaque, 320 x 200), testtone_logo (opaque, 40 x 40) and testtone_font (a
// unicolour font: a solid block for each printable character, a blank space).
#include <cstdio>
#include <string>
#include <vector>

#include "skingen/apic/ApicWriter.h"
#include "test_product/TesttoneEditor.h"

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
  skingen::write_file(dir + "/testtone_bkg.apic",
                        skingen::make_opaque24(E::WIDTH, E::HEIGHT, solid(E::WIDTH, E::HEIGHT, E::BKG_COLOUR)));
  skingen::write_file(dir + "/testtone_logo.apic", skingen::make_opaque24(E::LOGO_SIZE, E::LOGO_SIZE,
                                                                             solid(E::LOGO_SIZE, E::LOGO_SIZE, E::LOGO_COLOUR)));
  std::vector<skingen::FontGlyph> glyphs = skingen::make_glyph_table();
  for (int c = 32; c < 127; ++c) {
    skingen::FontGlyph& g = glyphs[std::size_t(c)];
    g._width = E::GLYPH_ADVANCE;
    g._pixels.assign(std::size_t(E::GLYPH_ADVANCE) * E::LINE_HEIGHT, 0);
    if (c == ' ') continue;
    for (int y = 1; y < E::LINE_HEIGHT - 1; ++y) {
      for (int x = 0; x < E::GLYPH_ADVANCE - 1; ++x) g._pixels[std::size_t(y * E::GLYPH_ADVANCE + x)] = 255;
    }
  }
  skingen::write_file(dir + "/testtone_font.apic", skingen::make_unicolor_font(E::LINE_HEIGHT, glyphs));
  return 0;
}
