// The standard edition's text boxes draw their texts in fixed colours over the backgrounds: the
// backgrounds, composed into the window as each pane shows them, give every box a well those
// colours can be read on.

#include "skingen/core/Skin.h"
#include "synquell/gui/std/FbtSkinPosStd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using P = FbtSkinPosStd;

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. The shifted values still
// carry the higher channels, and lin masks them off. The grey 0x808080 gives c = 0.502 and a
// luminance of about 0.216, far below half, because the curve is not linear.
double luminance(std::uint32_t rgb) {
  auto lin = [](std::uint32_t v) {
    const double c = double(v & 255) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(rgb >> 16) + 0.7152 * lin(rgb >> 8) + 0.0722 * lin(rgb);
}

double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The window as one pane state shows it, drawn by the generator itself.
class Window {
public:
  // Resolves the product's jobs, renders the seven tiles that make up the window and copies them
  // into one buffer. The two arguments choose the pictures for the pane area and the lower edit
  // area; the other five tiles are the same in each state.
  Window(const char* pane_pic, const char* lower_pic) : _pix(std::size_t(P::W_TOTAL) * P::H_TOTAL, 0) {
    const skingen::Product* product = skingen::find_product("synquell", 2);
    EXPECT_NE(product, nullptr);
    std::vector<skingen::Job> jobs;
    std::string error;
    EXPECT_TRUE(skingen::resolve(*product, jobs, error)) << error;
    skingen::Renderer renderer(SKIN_FONT_DIR);
    const int y_edit = P::BS_H_TOP + P::BS_H_MID;
    const struct { const char* _name; int _x, _y; } tiles[] = {
        {"bkg_41", 0, 0},        {"bkg_43", 0, P::BS_H_LOGO}, {"bkg_42", P::BS_W_TOP_LEFT, 0},
        {pane_pic, 0, P::BS_H_TOP}, {lower_pic, 0, y_edit},    {"bkg_47", 0, y_edit + P::BS_H_MAIN_EDIT},
        {"bkg_45", P::BS_W_BTM_LEFT, y_edit}};
    // Tiles are painted in table order, so where two overlap the later one stays. A name that
    // matches no job paints nothing and leaves the pixels as they were, black at the start.
    for (const auto& t : tiles) {
      for (const skingen::Job& j : jobs) {
        if (std::strcmp(j._row->_name, t._name) != 0) {
          continue;
        }
        const skingen::Image img = renderer.render(*product, jobs, j);
        for (int y = 0; y < img._h; ++y) {
          for (int x = 0; x < img._w; ++x) {
            // The tile replaces what is there instead of being blended, and its alpha is dropped.
            // Nothing is clipped, so a tile has to fit inside the window at its offset.
            _pix[std::size_t(t._y + y) * P::W_TOTAL + std::size_t(t._x + x)] =
                img._argb[std::size_t(y) * std::size_t(img._w) + std::size_t(x)] & 0xFFFFFF;
          }
        }
      }
    }
  }

  // The pixel of the box that comes nearest the ink in lightness: a text may stand anywhere in
  // its box.
  std::uint32_t well(int x, int y, int w, int h, std::uint32_t ink) const {
    // Which end is the worst case depends on the ink: dark text suffers from the darkest pixel of
    // its box, light text from the lightest. A luminance near 0.18 has about the same contrast to
    // black as to white, which makes it the dividing point.
    const bool dark_ink = luminance(ink) < 0.18;
    // The search starts at the extreme farthest from the ink, so a pixel has to be worse to
    // replace it. In a box that is white throughout, nothing replaces it and white is the right
    // answer for dark ink.
    std::uint32_t worst = dark_ink ? 0xFFFFFF : 0x000000;
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) {
        const std::uint32_t v = _pix[std::size_t(yy) * P::W_TOTAL + std::size_t(xx)];
        if (dark_ink ? luminance(v) < luminance(worst) : luminance(v) > luminance(worst)) {
          worst = v;
        }
      }
    }
    return worst;
  }

private:
  std::vector<std::uint32_t> _pix;
};

// A text area in window coordinates, the same ones Window::well reads, with the pane on which it
// appears and its text colour as 0xRRGGBB.
struct Box {
  int _pane;
  int _x, _y, _w, _h;
  std::uint32_t _ink;
  const char* _what;
};

// The text boxes of the window with the colour their section gives their texts.
const Box BOXES[] = {
    {FbtSkinStdPane_GLOBAL, 242, 80, 50, 10, 0x101808, "tempo"},
    {FbtSkinStdPane_GLOBAL, 338, 59, 35, 10, 0x101808, "MIDI channel"},
    {FbtSkinStdPane_GLOBAL, 338, 87, 35, 10, 0x101808, "voices"},
    {FbtSkinStdPane_GLOBAL, 477, 378, 112, 10, 0x101808, "preset name"},
    {FbtSkinStdPane_GLOBAL, 476, 559, 122, 12, 0x3E3E3E, "Tess mode"},
    {FbtSkinStdPane_GLOBAL, 487, 611, 30, 12, 0x3E3E3E, "Tess octave"},
    {FbtSkinStdPane_GLOBAL, 534, 611, 66, 12, 0x3E3E3E, "Tess time and unit"},
    {FbtSkinStdPane_OSC, 69, 121, 171, 12, 0x101808, "sample 1"},
    {FbtSkinStdPane_OSC, 69, 241, 171, 12, 0x101808, "sample 2"},
    {FbtSkinStdPane_EFFECT, 94, 186, 35, 11, 0x191610, "band 1 knob name"},
    {FbtSkinStdPane_EFFECT, 214, 186, 35, 11, 0x191610, "band 2 knob name"},
    {FbtSkinStdPane_EFFECT, 334, 186, 35, 11, 0x191610, "band 3 knob name"},
    {FbtSkinStdPane_EFFECT, 454, 186, 35, 11, 0x191610, "band 4 knob name"},
    {FbtSkinStdPane_EDIT, 17, 441, 165, 13, 0x101808, "parameter name"},
    {FbtSkinStdPane_EDIT, 17, 454, 90, 13, 0x101808, "parameter value"},
    {FbtSkinStdPane_EDIT, 107, 454, 75, 13, 0x101808, "parameter unit"},
    {FbtSkinStdPane_EDIT, 54, 480, 242, 15, 0x3E3E3E, "MIDI parameter"},
    {FbtSkinStdPane_EDIT, 54, 502, 106, 10, 0x3E3E3E, "MIDI source"},
    {FbtSkinStdPane_EDIT, 257, 516, 32, 12, 0x3E3E3E, "MIDI sensitivity"},
    {FbtSkinStdPane_EDIT, 343, 515, 119, 13, 0x3E3E3E, "MIDI preset"},
    {FbtSkinStdPane_BROWSER, 97, 121, 296, 10, 0x101808, "root"},
    {FbtSkinStdPane_BROWSER, 472, 218, 120, 10, 0x101808, "preset's name"},
    {FbtSkinStdPane_BROWSER, 472, 242, 120, 10, 0x101808, "author"},
    {FbtSkinStdPane_BROWSER, 472, 268, 120, 80, 0x101808, "notes"},
};

TEST(SkinStdWells, EveryTextBoxReadsOnItsWellInEveryPaneState) {
  // Each state pairs an upper picture with a lower one and names the pane whose boxes it shows.
  // The OSC pane appears twice because it is checked with two different lower pictures.
  const struct { const char* _upper; const char* _lower; int _pane; } states[] = {
      {"bkg_44_2", "bkg_46_2", FbtSkinStdPane_OSC},    {"bkg_44_2", "bkg_46_1", FbtSkinStdPane_OSC},
      {"bkg_44_1", "bkg_46_2", FbtSkinStdPane_EFFECT}, {"bkg_44_0", "bkg_46_0", FbtSkinStdPane_BROWSER}};
  for (const auto& s : states) {
    SCOPED_TRACE(std::string(s._upper) + " " + s._lower);
    const Window win(s._upper, s._lower);
    for (const Box& b : BOXES) {
      // The edit area is shown below the OSC and EFFECT panes but not with the browser. In an
      // EFFECT state this checks the GLOBAL, EFFECT and EDIT boxes and skips those of OSC and
      // BROWSER.
      const bool edit = b._pane == FbtSkinStdPane_EDIT && s._pane != FbtSkinStdPane_BROWSER;
      if (b._pane != FbtSkinStdPane_GLOBAL && b._pane != s._pane && !edit) {
        continue;
      }
      const std::uint32_t well = win.well(b._x, b._y, b._w, b._h, b._ink);
      // For the ink 0x3E3E3E, with a luminance of about 0.048, a ratio of 4.5 needs 4.5 * 0.098 -
      // 0.05, so the worst pixel of the well must reach a luminance of about 0.39.
      EXPECT_GE(contrast(well, b._ink & 0xFFFFFF), 4.5) << b._what << std::hex << " on 0x" << well;
    }
  }
}

// Every text box of the position table is one of the boxes above, but the texts the LFO and
// envelope editors print in yellow on their scopes' glass.
TEST(SkinStdWells, TheTableOfBoxesCoversEveryTextBoxOfTheSkin) {
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    // Only rows of the design "tb" are looked up, and the one line of the EDIT pane that lies 53
    // below CG_PARAM_Y is exempt.
    if (std::strcmp(c._design, "tb") != 0 || (c._pane == FbtSkinStdPane_EDIT && c._y == P::CG_PARAM_Y + 53)) {
      continue;
    }
    // Only the control's top-left corner is matched, so one entry of BOXES can stand for several
    // controls side by side. The right and bottom edges are exclusive: the box at x 534 with width
    // 66 takes corners from 534 to 599.
    const bool known = std::any_of(std::begin(BOXES), std::end(BOXES), [&](const Box& b) {
      return c._x >= b._x && c._x < b._x + b._w && c._y >= b._y && c._y < b._y + b._h;
    });
    EXPECT_TRUE(known) << c._x << "," << c._y;
  }
}

}  // namespace
