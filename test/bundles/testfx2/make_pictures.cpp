// Writes the revision-2 test effect's editor pictures into a folder:
//   testfx2_make_pictures <folder>
// testfx2_bkg (opaque, the editor's size, with the controls' labels), testfx2_knob_0 to _15
// (opaque, a frame each of the interpolating knob), the preset row's buttons and memories (up and
// down, labelled), the key LED (off and lit), the trim's spin buttons and the preset panel's
// shade, drawn with the skin generator's painter, and the value box's font.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "skingen/apic/ApicWriter.h"
#include "skingen/core/Fonts.h"
#include "skingen/core/Painter.h"
#include "skingen/core/Skin.h"
#include "test_effect/TestfxSkin.h"

namespace {

namespace S = testfx_skin;

// Pixels are 0xAARRGGBB in row order. The top byte is forced to 0xFF, so rgb must fit in the low
// 24 bits: 0x102030 becomes 0xFF102030.
std::vector<std::uint32_t> solid(int w, int h, long rgb) {
  return std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), 0xFF000000u | std::uint32_t(rgb));
}

void write(const std::string& dir, const std::string& name, const skingen::Image& img) {
  skingen::write_file(dir + "/" + name + ".apic", skingen::encode(img));
}

// A flat button face with its label centred, lighter when down.
skingen::Image button(skingen::Fonts& fonts, int w, int h, const char* label, bool down) {
  return skingen::paint_image(fonts, w, h, 0, 1, [&](skingen::Painter& p) {
    p.colour(std::uint32_t(down ? S::BTN_DOWN_COLOUR : S::BTN_COLOUR));
    cairo_rectangle(p.cr(), 0, 0, w, h);
    cairo_fill(p.cr());
    // The final 1 centres the text on x, which is why w / 2 is passed; calls that pass 0 give the
    // left edge instead. An empty label leaves a plain face.
    p.text(label, w / 2.0, 3, 9, std::uint32_t(down ? 0x101010 : S::LABEL_COLOUR), 1);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testfx2_make_pictures <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  // One handler covers all the drawing and writing. The first exception ends the run with code 1,
  // and pictures already written stay in the folder.
  try {
    skingen::Fonts& fonts = skingen::Fonts::shared(SKINGEN_FONT_DIR);
    constexpr int W = 320, H = 200;
    write(dir, S::BKG_NAME, skingen::paint_image(fonts, W, H, 0, 1, [&](skingen::Painter& p) {
            p.colour(std::uint32_t(S::BKG_COLOUR));
            cairo_paint(p.cr());
            p.text("GAIN", S::KNOB_X + S::KNOB_SIZE / 2.0, S::KNOB_Y - 14, 9, std::uint32_t(S::LABEL_COLOUR), 1);
            // Uses the knob's top, not the spin buttons' own, so that TRIM sits on the same line
            // as GAIN.
            p.text("TRIM", S::SPIN_X + S::SPIN_W / 2.0, S::KNOB_Y - 14, 9, std::uint32_t(S::LABEL_COLOUR), 1);
            p.text("PRESETS", S::MEM_X0, S::BTN_Y - 14, 9, std::uint32_t(S::LABEL_COLOUR), 0);
            p.text("KEYS", S::MEM_X0, S::LED_Y + S::LED_SIZE + 4, 9, std::uint32_t(S::LABEL_COLOUR), 0);
          }));
    for (int i = 0; i < S::KNOB_FRAMES; ++i) {
      // Each frame starts from a fresh plain square, so the dot of the frame before leaves no
      // trace.
      std::vector<std::uint32_t> knob = solid(S::KNOB_SIZE, S::KNOB_SIZE, S::KNOB_COLOUR);
      int dx = 0;
      int dy = 0;
      // Gives the dot's top left corner inside the frame. The loops below don't clip, so dx +
      // DOT_SIZE and dy + DOT_SIZE must not exceed KNOB_SIZE.
      S::get_dot_pos(i, dx, dy);
      for (int y = 0; y < S::DOT_SIZE; ++y) {
        for (int x = 0; x < S::DOT_SIZE; ++x) {
          knob[std::size_t((dy + y) * S::KNOB_SIZE + dx + x)] = 0xFF000000u | std::uint32_t(S::DOT_COLOUR);
        }
      }
      // The result of make_opaque24 goes to the file as it is, without the encode step in write().
      skingen::write_file(dir + "/" + S::knob_name(i) + ".apic", skingen::make_opaque24(S::KNOB_SIZE, S::KNOB_SIZE, knob));
    }
    for (int f = 0; f < S::SIDE_FRAMES; ++f) {
      // Runs from 0 in the first frame to 1 in the last: five frames would give 0, 0.25, 0.5, 0.75
      // and 1. SIDE_FRAMES must be at least 2, as a single frame would divide 0 by 0.
      const double alpha = double(f) / (S::SIDE_FRAMES - 1);
      write(dir, S::side_name(f), skingen::paint_image(fonts, S::SIDE_BOX_W, S::KNOB_SIZE, 1, 1, [&](skingen::Painter& p) {
              // Two strips, one against each side of the box. They share alpha with their signs,
              // so that face and sign fade in together.
              for (const int x : {0, S::SIDE_BOX_W - S::SIDE_W}) {
                p.colour(std::uint32_t(S::BTN_COLOUR), alpha);
                cairo_rectangle(p.cr(), x, 0, S::SIDE_W, S::KNOB_SIZE);
                cairo_fill(p.cr());
              }
              p.text("-", S::SIDE_W / 2.0, 9, 12, std::uint32_t(S::LABEL_COLOUR), 1, skingen::Face::CONDENSED_BOLD, alpha);
              p.text("+", S::SIDE_BOX_W - S::SIDE_W / 2.0, 9, 12, std::uint32_t(S::LABEL_COLOUR), 1,
                     skingen::Face::CONDENSED_BOLD, alpha);
            }));
    }
    skingen::Renderer renderer(SKINGEN_FONT_DIR);
    skingen::write_file(dir + "/" + S::FONT_NAME + ".apic",
                        renderer.make_font(skingen::FontRecipe{S::FONT_NAME, "DejaVuSansCondensed.ttf", 9, 11}));
    write(dir, S::SHADE_NAME, skingen::paint_image(fonts, S::SHADE_W, S::SHADE_H, 0, 1, [&](skingen::Painter& p) {
            p.colour(std::uint32_t(S::SHADE_GREY));
            cairo_paint(p.cr());
          }));
    // Frame 0 is up or off, frame 1 down or lit.
    for (int f = 0; f < 2; ++f) {
      write(dir, S::spin_name("up", f), button(fonts, S::SPIN_W, S::SPIN_BTN_H, "+", f == 1));
      write(dir, S::spin_name("hnd", f), button(fonts, S::SPIN_W, S::SPIN_HND_H, "", f == 1));
      write(dir, S::spin_name("dwn", f), button(fonts, S::SPIN_W, S::SPIN_BTN_H, "-", f == 1));
      for (int b = 0; b < 4; ++b) write(dir, S::button_name(b, f), button(fonts, S::BTN_W, S::BTN_H, S::BTN_LABEL[b], f == 1));
      for (int m = 0; m < S::NBR_MEM; ++m) {
        // Memories count from 0 in file names but from 1 on their faces. The temporary string
        // lives until the whole statement ends, so the pointer stays valid while the button is
        // drawn.
        write(dir, S::mem_name(m, f), button(fonts, S::MEM_W, S::MEM_H, std::to_string(m + 1).c_str(), f == 1));
      }
      write(dir, S::led_name(f), skingen::paint_image(fonts, S::LED_SIZE, S::LED_SIZE, 0, 1, [&](skingen::Painter& p) {
              // The square around the LED takes the background's colour, so that it blends into
              // the panel.
              p.colour(std::uint32_t(S::BKG_COLOUR));
              cairo_paint(p.cr());
              p.led(S::LED_SIZE / 2.0, S::LED_SIZE / 2.0, S::LED_SIZE / 2.0 - 1, std::uint32_t(S::LED_COLOUR), f);
            }));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "testfx2_make_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
