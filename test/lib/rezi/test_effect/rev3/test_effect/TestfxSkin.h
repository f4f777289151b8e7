#pragma once

#include <string>

// The look of the revision-3 test effect's editor, shared by its picture tool, its editor and
// its tests: where each control sits (window pixels, top-left corner and size) and the names of
// its pictures. The background carries the labels, each below or above its control.
namespace testfx_skin {

struct Box {
  int x, y, w, h;
  int cx() const { return x + w / 2; }
  int cy() const { return y + h / 2; }
};

inline constexpr int WIDTH = 320;
inline constexpr int HEIGHT = 200;

// The gain and the delay time: knobs of KNOB_FRAMES frames over a full turn, frame k with its
// pointer at k / KNOB_FRAMES of a turn; a halo around the cap is the gain's highlight.
inline constexpr Box GAIN_KNOB{16, 12, 40, 40};
inline constexpr Box DELAY_KNOB{72, 12, 40, 40};
inline constexpr int KNOB_FRAMES = 32;
inline constexpr int KNOB_CAP_RADIUS = 13;
// The trim: a vertical fader, its handle travelling TRIM_TRAVEL pixels inside the box.
inline constexpr Box TRIM_FADER{132, 8, 20, 60};
inline constexpr int TRIM_HANDLE_H = 10;
inline constexpr int TRIM_TRAVEL = TRIM_FADER.h - TRIM_HANDLE_H;
// The polarity: a two-position switch; the delay's time unit: an LED button lit in beats.
inline constexpr Box POLARITY_SWITCH{172, 22, 44, 14};
inline constexpr Box BEATS_LED{236, 22, 44, 14};

// The preset section: eight slot keys, the store flip-flop, the list, load and save buttons,
// the name box, the transition-time fader and its box.
inline constexpr int NBR_SLOTS = 8;
inline constexpr Box SLOT_0{16, 100, 24, 18};
inline constexpr int SLOT_STEP = 30;
inline constexpr Box slot(int i) { return {SLOT_0.x + SLOT_STEP * i, SLOT_0.y, SLOT_0.w, SLOT_0.h}; }
inline constexpr Box STORE_FLIP{262, 100, 44, 18};
inline constexpr Box LIST_BUTTON{16, 132, 36, 14};
inline constexpr Box LOAD_BUTTON{58, 132, 36, 14};
inline constexpr Box SAVE_BUTTON{100, 132, 36, 14};
inline constexpr Box NAME_BOX{146, 132, 160, 14};
inline constexpr Box TIME_FADER{16, 164, 120, 14};
inline constexpr int TIME_HANDLE_W = 10;
inline constexpr int TIME_TRAVEL = TIME_FADER.w - TIME_HANDLE_W;
inline constexpr Box TIME_BOX{146, 164, 50, 14};

// The labels' text size, the rows a label takes (its text and its engraving's shadow), and the
// gap between a control and its label.
inline constexpr double LABEL_SIZE = 7;
inline constexpr int LABEL_ROWS = 9;
inline constexpr int LABEL_GAP = 3;

// The background's labels: each centred below its control's box. The buttons, keys, the switch
// and the LED button carry their own text.
struct Label {
  const char* text;
  Box box;
};
inline constexpr Label LABELS[] = {{"GAIN", GAIN_KNOB},         {"DELAY", DELAY_KNOB},     {"TRIM", TRIM_FADER},
                                   {"POLARITY", POLARITY_SWITCH}, {"DELAY UNIT", BEATS_LED}, {"PRESET NAME", NAME_BOX},
                                   {"FADE TIME", TIME_FADER},   {"SECONDS", TIME_BOX}};
// The preset section's title (left-aligned at its top-left corner) over its rule.
inline constexpr const char* PRESETS_TITLE = "PRESETS";
inline constexpr int PRESETS_TITLE_X = SLOT_0.x;
inline constexpr int PRESETS_TITLE_Y = 89;
inline constexpr int PRESETS_RULE_Y = 86;

// Every control's box.
inline constexpr Box CONTROLS[] = {GAIN_KNOB,   DELAY_KNOB,  TRIM_FADER,  POLARITY_SWITCH, BEATS_LED, slot(0),
                                   slot(1),     slot(2),     slot(3),     slot(4),         slot(5),   slot(6),
                                   slot(7),     STORE_FLIP,  LIST_BUTTON, LOAD_BUTTON,     SAVE_BUTTON, NAME_BOX,
                                   TIME_FADER,  TIME_BOX};

inline constexpr const char* BKG_NAME = "testfx3_bkg";
inline constexpr const char* FONT_NAME = "testfx3_font";
inline constexpr const char* GAIN_HALO_NAME = "testfx3_gain_halo";
inline constexpr const char* TRIM_HANDLE_NAME = "testfx3_trim_handle";
inline constexpr const char* TIME_HANDLE_NAME = "testfx3_time_handle";

inline std::string frame_name(const char* stem, int frame) {
  const std::string n = std::to_string(frame);
  return std::string(stem) + (n.size() < 2 ? "0" : "") + n;
}
inline std::string gain_frame(int k) { return frame_name("testfx3_gain", k); }
inline std::string delay_frame(int k) { return frame_name("testfx3_delay", k); }
inline std::string polarity_frame(int k) { return frame_name("testfx3_polarity", k); }
inline std::string beats_frame(int k) { return frame_name("testfx3_beats", k); }
inline std::string slot_frame(int slot, int k) { return frame_name(("testfx3_slot" + std::to_string(slot + 1) + "_").c_str(), k); }
inline std::string store_frame(int k) { return frame_name("testfx3_store", k); }
inline std::string list_frame(int k) { return frame_name("testfx3_list", k); }
inline std::string load_frame(int k) { return frame_name("testfx3_load", k); }
inline std::string save_frame(int k) { return frame_name("testfx3_save", k); }

// The time unit's notches on the delay knob, in beats.
inline constexpr double DELAY_NOTCH_BEATS[] = {0,     1.0 / 16, 1.0 / 8, 3.0 / 16, 1.0 / 4, 3.0 / 8, 1.0 / 2,
                                               5.0 / 8, 3.0 / 4, 7.0 / 8, 1,       1.25,    1.5,     1.75,
                                               2,     2.25,     2.5,     2.75,     3,       3.5,     4};
inline constexpr long NBR_DELAY_NOTCHES = long(sizeof(DELAY_NOTCH_BEATS) / sizeof(DELAY_NOTCH_BEATS[0]));

}  // namespace testfx_skin
