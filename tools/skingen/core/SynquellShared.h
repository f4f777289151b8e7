#pragma once
// What both editions of the Synquell skin draw alike: the name plate and the product record over
// an edition's tables. Each edition gives its sizes, texts and colours.

#include "Painter.h"
#include "Skin.h"

#include <cstdint>

namespace skingen {

// A line printed beside the name, dy below the name's top.
struct SynquellLogoLine {
  const char* _text;
  double _dy;
  std::uint32_t _rgb;
};

// "SYNQUELL" at (x, y) in the bold condensed face of the given size over its shadow, then the
// lines beside it, 6 pixels right of the name, in 7-pixel type.
void paint_synquell_logo(Painter& p, double x, double y, double size, const SynquellLogoLine* lines, int nbr_lines);

// The product record of one edition over its tables.
template <int R, int C, int F>
constexpr Product synquell_product(int edition, const PicRow (&rows)[R], const Recipe (&recipes)[C],
                                   const FontRecipe (&fonts)[F], void (*paint)(Painter&, const char*)) {
  return {"synquell", edition, rows, R, recipes, C, fonts, F, paint};
}

}  // namespace skingen
