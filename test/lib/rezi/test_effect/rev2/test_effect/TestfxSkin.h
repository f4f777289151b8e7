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

// The gain's side-click zones, either side of the knob: a press on "-" glides the gain down, on
// "+" up. They fade in while the knob is the active control (frames "testfx2_side_<i>", with
// their alpha; frame 0 shows nothing).
inline constexpr int SIDE_W = 16;
inline constexpr int SIDE_GAP = 4;
inline constexpr int SIDE_X = KNOB_X - SIDE_W - SIDE_GAP;
inline constexpr int SIDE_BOX_W = KNOB_SIZE + 2 * (SIDE_W + SIDE_GAP);
inline constexpr int SIDE_FRAMES = 4;
inline std::string side_name(int frame) { return "testfx2_side_" + std::to_string(frame); }

// The preset row: the store/recall flip-flop, "all", "load" and "save" (two frames each, up
// and down, "testfx2_<name>_<frame>"), the twelve memories ("testfx2_mem_<i>_<frame>") and
// under each memory its key LED (off and lit, "testfx2_led_<frame>").
inline constexpr int NBR_MEM = 12;
inline constexpr int BTN_Y = 100;
inline constexpr int BTN_W = 40;
inline constexpr int BTN_H = 16;
inline constexpr int BTN_X[4] = {16, 64, 112, 160};
inline constexpr const char* BTN_NAME[4] = {"store", "all", "load", "save"};
inline constexpr const char* BTN_LABEL[4] = {"STORE", "ALL", "LOAD", "SAVE"};
inline constexpr int MEM_X0 = 16;
inline constexpr int MEM_DX = 24;
inline constexpr int MEM_Y = 134;
inline constexpr int MEM_W = 20;
inline constexpr int MEM_H = 16;
inline constexpr int LED_Y = 156;
inline constexpr int LED_SIZE = 8;
inline constexpr long BTN_COLOUR = 0x506070;
inline constexpr long BTN_DOWN_COLOUR = 0x90A0B0;
inline constexpr long LABEL_COLOUR = 0xE0E0E0;
inline constexpr long LED_COLOUR = 0xFF4020;

inline std::string button_name(int button, int frame) {
  return std::string("testfx2_") + BTN_NAME[button] + "_" + std::to_string(frame);
}
inline std::string mem_name(int mem, int frame) {
  return "testfx2_mem_" + std::to_string(mem) + "_" + std::to_string(frame);
}
inline std::string led_name(int frame) { return "testfx2_led_" + std::to_string(frame); }
inline int mem_x(int mem) { return MEM_X0 + mem * MEM_DX; }
inline int led_x(int mem) { return mem_x(mem) + (MEM_W - LED_SIZE) / 2; }

// The trim's spin right of the gain: an up button, the handle and a down button stacked
// ("testfx2_spin_<part>_<frame>", part up, hnd or dwn, frame 0 up and 1 pressed); each press of
// a button steps the trim by one of its 60 steps.
inline constexpr int SPIN_X = 232;
inline constexpr int SPIN_W = 16;
inline constexpr int SPIN_BTN_H = 12;
inline constexpr int SPIN_HND_H = 8;
inline constexpr int SPIN_Y = KNOB_Y;
inline constexpr int SPIN_H = 2 * SPIN_BTN_H + SPIN_HND_H;
inline constexpr int TRIM_STEPS = 60;
inline std::string spin_name(const char* part, int frame) {
  return std::string("testfx2_spin_") + part + "_" + std::to_string(frame);
}

// The gain's value box under the knob, in the editor's font ("testfx2_font"): it shows the gain
// in dB as it moves, and a value typed into it (then return) moves the knob there.
inline constexpr const char* FONT_NAME = "testfx2_font";
inline constexpr int VAL_X = KNOB_X - 8;
inline constexpr int VAL_Y = KNOB_Y + KNOB_SIZE + 6;
inline constexpr int VAL_W = KNOB_SIZE + 16;
inline constexpr int VAL_H = 14;
inline constexpr long VAL_COLOUR = 0xE8E0C8;

// The preset panel: a multiplying layer ("testfx2_shade", grey SHADE_GREY) darkens the
// background behind the preset row; the buttons are drawn over it.
inline constexpr int SHADE_X = 8;
inline constexpr int SHADE_Y = 96;
inline constexpr int SHADE_W = 304;
inline constexpr int SHADE_H = 72;
inline constexpr long SHADE_GREY = 0xA0A0A0;
inline constexpr const char* SHADE_NAME = "testfx2_shade";

// The top-left corner of the dot in knob frame i (knob coordinates): on a circle around the
// centre, at 225 degrees for frame 0 down to -45 degrees for the last.
inline void get_dot_pos(int frame, int& x, int& y) {
  const double a = (0.625 - 0.75 * frame / (KNOB_FRAMES - 1)) * 6.283185307179586;
  const double c = KNOB_SIZE / 2.0;
  x = int(std::lround(c + DOT_RADIUS * std::cos(a) - DOT_SIZE / 2.0));
  y = int(std::lround(c - DOT_RADIUS * std::sin(a) - DOT_SIZE / 2.0));
}

}  // namespace testfx_skin
