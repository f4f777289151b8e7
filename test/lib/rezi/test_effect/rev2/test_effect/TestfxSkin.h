#pragma once

#include <cmath>
#include <string>

// The look of the revision-2 test effect's editor, shared by its skin tool and its editor: the
// background and the interpolating knob's frames, one picture each ("testfx2_knob_<i>"), a
// square with a dot that turns with the value.
namespace testfx_skin {

inline constexpr const char* BKG_NAME = "testfx2_bkg";
inline constexpr long BKG_COLOUR = 0x203040;
inline constexpr int KNOB_X = 150;
inline constexpr int KNOB_Y = 30;
inline constexpr int KNOB_SIZE = 32;
inline constexpr int KNOB_FRAMES = 16;
inline constexpr long KNOB_COLOUR = 0x404040;
inline constexpr long DOT_COLOUR = 0xFFFFFF;
inline constexpr int DOT_SIZE = 4;
inline constexpr int DOT_RADIUS = 11;

inline std::string knob_name(int frame) { return "testfx2_knob_" + std::to_string(frame); }

// The top-left corner of the dot in knob frame i (knob coordinates): on a circle around the
// centre, at 225 degrees for frame 0 down to -45 degrees for the last.
inline void get_dot_pos(int frame, int& x, int& y) {
  const double a = (0.625 - 0.75 * frame / (KNOB_FRAMES - 1)) * 6.283185307179586;
  const double c = KNOB_SIZE / 2.0;
  x = int(std::lround(c + DOT_RADIUS * std::cos(a) - DOT_SIZE / 2.0));
  y = int(std::lround(c - DOT_RADIUS * std::sin(a) - DOT_SIZE / 2.0));
}

}  // namespace testfx_skin
