// The parts of the Synquell skin that both editions draw alike (SynquellShared.h).

#include "SynquellShared.h"

namespace skingen {

void paint_synquell_logo(Painter& p, double x, double y, double size, const SynquellLogoLine* lines, int nbr_lines) {
  p.text("SYNQUELL", x + 1, y + 1, size, 0x000000, 0, Face::CONDENSED_BOLD, 0.7);
  const double w = p.text("SYNQUELL", x, y, size, 0xE9E2D0, 0, Face::CONDENSED_BOLD);
  for (int i = 0; i < nbr_lines; ++i) {
    p.text(lines[i]._text, x + w + 6, y + lines[i]._dy, 7, lines[i]._rgb, 0, Face::CONDENSED_BOLD);
  }
}

}  // namespace skingen
