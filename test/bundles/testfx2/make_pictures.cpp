// Writes the revision-2 test effect's editor pictures into a folder:
//   testfx2_make_pictures <folder>
// testfx2_bkg (opaque, the editor's size) and testfx2_knob_0 to _15 (opaque, a frame each of
// the interpolating knob).
#include <cstdio>
#include <string>
#include <vector>

#include "skingen/apic/ApicWriter.h"
#include "test_effect/TestfxSkin.h"

namespace {

std::vector<std::uint32_t> solid(int w, int h, long rgb) {
  return std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), 0xFF000000u | std::uint32_t(rgb));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testfx2_make_pictures <folder>\n");
    return 2;
  }
  namespace S = testfx_skin;
  const std::string dir = argv[1];
  constexpr int W = 320, H = 200;
  skingen::write_file(dir + "/" + S::BKG_NAME + ".apic", skingen::make_opaque24(W, H, solid(W, H, S::BKG_COLOUR)));
  for (int i = 0; i < S::KNOB_FRAMES; ++i) {
    std::vector<std::uint32_t> knob = solid(S::KNOB_SIZE, S::KNOB_SIZE, S::KNOB_COLOUR);
    int dx = 0;
    int dy = 0;
    S::get_dot_pos(i, dx, dy);
    for (int y = 0; y < S::DOT_SIZE; ++y) {
      for (int x = 0; x < S::DOT_SIZE; ++x) {
        knob[std::size_t((dy + y) * S::KNOB_SIZE + dx + x)] = 0xFF000000u | std::uint32_t(S::DOT_COLOUR);
      }
    }
    skingen::write_file(dir + "/" + S::knob_name(i) + ".apic", skingen::make_opaque24(S::KNOB_SIZE, S::KNOB_SIZE, knob));
  }
  return 0;
}
