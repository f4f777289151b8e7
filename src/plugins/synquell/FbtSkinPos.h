#pragma once
// Where the Synquell first-edition editor puts its controls, in window pixels, and where its
// backgrounds draw section frames and labels. The sections and panes place their controls at
// these points (relative to their control group); the skin generator draws the wells, frames and
// labels of the backgrounds from the same numbers, so art and controls stay together.
// Dependency-free: plain constants only.

struct FbtSkinPos {
  // Window and background tiles.
  static constexpr int W_TOTAL = 965;
  static constexpr int H_TOTAL = 565;
  static constexpr int BS_H_TOP = 147;
  static constexpr int BS_H_BTM = 418;
  static constexpr int BS_W_BTM_LEFT = 117;
  static constexpr int BS_W_BTM_RIGHT = 848;
  // Control-group origins.
  static constexpr int CG_GLOBAL_X = 0, CG_GLOBAL_Y = 30;       // left column below its top
  static constexpr int CG_KBD_RIGHT_X = 117, CG_KBD_RIGHT_Y = 0; // top strip
  static constexpr int CG_PARAM_EDIT_X = 117, CG_PARAM_EDIT_Y = 148;
  static constexpr int CG_PARAM_MIDI_X = 702, CG_PARAM_MIDI_Y = 148;
  static constexpr int CG_PANE_X = 117, CG_PANE_Y = 148;
  static constexpr int CG_H_PARAM = 103;
  // Keyboard: nine octaves of 76 pixels.
  static constexpr int KBD_X = 117 + 39, KBD_Y = 53, KBD_W = 684, KBD_H = 59;
  static constexpr int OCTAVE_W = 76;
  static constexpr int WHITE_KEY_H = 47, BLACK_KEY_H = 27, KEY_W = 11;
};

// Which backgrounds show a control: the top band and left column are in every pane; the
// parameter strip shows with the oscillator and effect panes.
enum FbtSkinPane : int {
  FbtSkinPane_GLOBAL = -1,
  FbtSkinPane_BROWSER = 0,
  FbtSkinPane_OSC = 1,
  FbtSkinPane_EFFECT = 2,
  FbtSkinPane_STRIP = 3, // oscillator and effect panes
  // In the parameter strip once a parameter is selected: the editors of the selected parameter.
  // The background draws their knobs' seats as empty, unlit sockets; until the first selection
  // the name, value and unit boxes say that no parameter is selected.
  FbtSkinPane_SELECTED = 4,
  // In every pane, shown only in some states (the tempo spin): no seat of its own.
  FbtSkinPane_GLOBAL_AT_TIMES = 5
};

// One placed control: its design, position, hit box (relative to the position) and its label,
// whose top-left corner is at (label_x, label_y); an empty label draws none (a button names
// itself on its face). Controls of one row in a section have their labels on one baseline. A text box whose
// text colour is fixed names it (0xRRGGBB), and its well is drawn to read it; -1 otherwise.
struct FbtSkinCtrl {
  const char* _design;
  int _pane;
  int _x, _y;
  int _l, _t, _r, _b;
  const char* _label;
  int _label_x, _label_y;
  long _text_rgb = -1;
};

// One section frame of a background with its title plate, placed top-left, bottom-left or
// top-right where the controls leave room.
enum FbtSkinTitleAt : int { FbtSkinTitle_TOP_LEFT = 0, FbtSkinTitle_BOTTOM_LEFT = 1, FbtSkinTitle_TOP_RIGHT = 2, FbtSkinTitle_BOTTOM_RIGHT = 3 };

// A text of a background that names a group of controls rather than one: its top-left corner,
// in the labels' style.
struct FbtSkinCaption {
  int _pane;
  int _x, _y;
  const char* _text;
};

struct FbtSkinFrame {
  int _pane;
  int _l, _t, _r, _b;
  const char* _title;
  int _title_at;
};

// Positions: the section constants plus the control group's origin.
inline constexpr FbtSkinCtrl FBT_SKIN_CTRLS[] = {
  // Keyboard section.
  {"sw_50", FbtSkinPane_GLOBAL, 82, 3, -27, 0, 27, 28, "BEND", 14, 12},
  {"fd_37", FbtSkinPane_GLOBAL, 81, 52, -8, -4, 11, 78, "PITCH", 67, 133},
  {"fd_37", FbtSkinPane_GLOBAL, 104, 52, -8, -4, 11, 78, "MOD", 97, 133},
  {"ff_66", FbtSkinPane_GLOBAL, 117, 12, 0, 0, 36, 18, "", 0, 0},
  // Master section (left column).
  {"kn_56", FbtSkinPane_GLOBAL, 39, 56, -14, -15, 15, 17, "GLIDE", 27, 30},
  {"tb_03", FbtSkinPane_GLOBAL, 32, 88, 0, 0, 16, 12, "VOICES", 24, 76, 0x3E3E3E},
  {"kn_56", FbtSkinPane_GLOBAL, 39, 116, -14, -15, 15, 17, "", 0, 0},
  {"sw_51", FbtSkinPane_GLOBAL, 37, 138, -21, 0, 24, 65, "MODE", 64, 186},
  {"pb_199", FbtSkinPane_GLOBAL, 100, 147, -15, -4, 17, 29, "", 0, 0},
  {"vn_09", FbtSkinPane_GLOBAL, 51, 275, -43, -63, 36, 6, "", 0, 0},
  {"ff_71", FbtSkinPane_GLOBAL, 56, 282, -14, -13, 15, 15, "", 0, 0},
  {"vn_10", FbtSkinPane_GLOBAL, 61, 343, -42, -58, 41, 8, "", 0, 0},
  {"kn_56", FbtSkinPane_GLOBAL, 36, 393, -14, -15, 15, 17, "VOLUME", 12, 368},
  {"kn_56", FbtSkinPane_GLOBAL, 74, 400, -14, -15, 15, 17, "LIMIT", 63, 368},
  // Tempo section.
  {"ff_73", FbtSkinPane_GLOBAL, 29, 430, 0, 0, 60, 16, "", 0, 0},
  {"ff_72", FbtSkinPane_GLOBAL, 29, 448, 0, 0, 60, 16, "", 0, 0},
  {"tb_03", FbtSkinPane_GLOBAL, 42, 469, 0, 0, 35, 15, "BPM", 4, 473, 0x898A80},
  {"sp_11", FbtSkinPane_GLOBAL_AT_TIMES, 87, 473, -4, 0, 5, 16, "", 0, 0},
  {"pb_201", FbtSkinPane_GLOBAL, 98, 447, -9, -10, 15, 59, "", 0, 0},
  // Top strip: pane selector, MIDI channel, preset name. The Tess mode box is not placed here.
  {"sw_47", FbtSkinPane_GLOBAL, 186, 109, -9, -6, 260, 49, "", 0, 0},
  {"tb_03", FbtSkinPane_GLOBAL, 474, 133, 0, 0, 32, 12, "CHANNEL", 468, 118, 0x3E3E3E},
  {"sp_11", FbtSkinPane_GLOBAL, 510, 129, -4, 0, 5, 16, "", 0, 0},
  {"tb_03", FbtSkinPane_GLOBAL, 721, 132, 0, 0, 119, 10, "PRESET", 721, 118, 0x3E3E3E},
  {"kn_56", FbtSkinPane_GLOBAL, 881, 34, -14, -15, 15, 17, "OCTAVE", 904, 30},
  {"kn_58", FbtSkinPane_GLOBAL, 876, 84, -35, -34, 37, 41, "MODE", 852, 126},
  {"kn_56", FbtSkinPane_GLOBAL, 930, 95, -14, -15, 15, 17, "TIME", 919, 70},
  {"tb_03", FbtSkinPane_GLOBAL, 900, 125, 0, 0, 34, 17, "", 0, 0, 0x3E3E3E},
  {"tb_03", FbtSkinPane_GLOBAL, 937, 125, 0, 0, 25, 17, "", 0, 0, 0x3E3E3E},
  // Keyboard and the keyboard morph toolkit above it.
  {"kbd", FbtSkinPane_GLOBAL, 156, 53, -1, -1, 685, 60, "", 0, 0},
  {"pl_09", FbtSkinPane_GLOBAL, 154, 11, -2, -11, 98, 44, "MORPH", 256, 4},
  {"ff_74", FbtSkinPane_GLOBAL, 167, 15, 0, 0, 14, 14, "", 0, 0},
  {"pb_231", FbtSkinPane_GLOBAL, 184, 15, 0, 0, 23, 14, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 159, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_230", FbtSkinPane_GLOBAL, 164, 30, 0, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 170, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_230", FbtSkinPane_GLOBAL, 175, 30, 0, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 181, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 192, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_230", FbtSkinPane_GLOBAL, 197, 30, 0, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 203, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_230", FbtSkinPane_GLOBAL, 208, 30, 0, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 214, 38, -1, -1, 9, 9, "", 0, 0},
  {"pb_230", FbtSkinPane_GLOBAL, 219, 30, 0, -1, 9, 9, "", 0, 0},
  {"pb_229", FbtSkinPane_GLOBAL, 225, 38, -1, -1, 9, 9, "", 0, 0},
  // Parameter strip: edit section, LFO, envelope, MIDI modulation.
  {"pb_232", FbtSkinPane_SELECTED, 495, 158, 0, 0, 27, 17, "", 0, 0},
  {"pb_233", FbtSkinPane_SELECTED, 527, 148, 0, 0, 37, 19, "", 0, 0},
  {"tb_03", FbtSkinPane_SELECTED, 321, 171, 0, 0, 165, 13, "", 0, 0, 0x3F3F3F},
  {"tb_03", FbtSkinPane_SELECTED, 321, 183, 0, 0, 86, 13, "", 0, 0, 0x666666},
  {"tb_03", FbtSkinPane_SELECTED, 411, 183, 0, 0, 75, 13, "", 0, 0, 0x666666},
  {"sw_48", FbtSkinPane_SELECTED, 144, 202, 0, 0, 208, 48, "", 0, 0},
  {"kn_61", FbtSkinPane_SELECTED, 164, 196, -14, -14, 15, 14, "AMP", 150, 170},
  {"kn_61", FbtSkinPane_SELECTED, 192, 190, -14, -14, 15, 14, "RATE", 179, 165},
  {"kn_61", FbtSkinPane_SELECTED, 220, 185, -14, -14, 15, 14, "SYNC", 207, 160},
  {"kn_61", FbtSkinPane_SELECTED, 248, 181, -14, -14, 15, 14, "S&H", 240, 158},
  {"kn_61", FbtSkinPane_SELECTED, 276, 178, -14, -14, 15, 14, "SMOOTH", 266, 193},
  {"kn_61", FbtSkinPane_SELECTED, 606, 188, -14, -14, 15, 14, "AMT", 598, 164},
  {"kn_61", FbtSkinPane_SELECTED, 470, 235, -14, -14, 15, 14, "VEL", 444, 212},
  {"kn_61", FbtSkinPane_SELECTED, 501, 229, -14, -14, 15, 14, "A", 498, 244},
  {"kn_61", FbtSkinPane_SELECTED, 533, 225, -14, -14, 15, 14, "D", 530, 240},
  {"kn_61", FbtSkinPane_SELECTED, 567, 222, -14, -14, 15, 14, "S", 564, 237},
  {"kn_61", FbtSkinPane_SELECTED, 572, 190, -14, -14, 15, 14, "HOLD", 566, 166},
  {"kn_61", FbtSkinPane_SELECTED, 601, 220, -14, -14, 15, 14, "R", 598, 235},
  {"os_09", FbtSkinPane_STRIP, 633, 154, 0, 0, 89, 89, "", 0, 0},
  {"tb_03", FbtSkinPane_STRIP, 727, 154, 0, 0, 222, 14, "", 0, 0, 0x3E3E3E},
  {"kn_60", FbtSkinPane_STRIP, 780, 186, -10, -10, 11, 11, "SENS", 744, 182},
  {"tb_03", FbtSkinPane_STRIP, 757, 199, 0, 0, 47, 15, "", 0, 0, 0x3E3E3E},
  {"pl_11", FbtSkinPane_STRIP, 831, 171, -16, -1, 16, 32, "", 0, 0},
  {"sp_11", FbtSkinPane_STRIP, 852, 179, -4, 0, 5, 16, "CURVE", 862, 184},
  {"ff_75", FbtSkinPane_STRIP, 912, 169, 0, 0, 26, 27, "", 0, 0},
  {"pb_200", FbtSkinPane_STRIP, 935, 149, 0, 0, 19, 18, "", 0, 0},
  {"pb_200", FbtSkinPane_STRIP, 935, 209, 0, 0, 19, 18, "SRC", 935, 229},
  {"tb_03", FbtSkinPane_STRIP, 787, 214, 0, 0, 145, 14, "", 0, 0, 0x3E3E3E},
  {"pb_234", FbtSkinPane_STRIP, 755, 229, 0, 0, 19, 18, "", 0, 0},
  {"tb_03", FbtSkinPane_STRIP, 777, 233, 0, 0, 145, 13, "", 0, 0, 0xE3E5E6},
  // Oscillator pane: the two oscillator parts (groups at (117, 251) and (117, 407)), then the
  // global part (groups at (536, 251) and (774, 251)).
  {"kn_54", FbtSkinPane_OSC, 278, 331, -26, -26, 27, 27, "PITCH", 265, 295},
  {"kn_56", FbtSkinPane_OSC, 309, 363, -14, -15, 15, 17, "FINE", 272, 360},
  {"kn_54", FbtSkinPane_OSC, 357, 331, -26, -26, 27, 27, "SLAVE", 343, 295},
  {"kn_56", FbtSkinPane_OSC, 389, 363, -14, -15, 15, 17, "FINE", 352, 360},
  {"kn_55", FbtSkinPane_OSC, 489, 315, -24, -19, 24, 27, "SPEED", 514, 311},
  {"kn_57", FbtSkinPane_OSC, 440, 315, -18, -18, 24, 27, "POS", 397, 311},
  {"fd_38", FbtSkinPane_OSC, 436, 271, -6, -5, 42, 8, "PITCH LINK", 370, 267},
  {"fd_38", FbtSkinPane_OSC, 436, 283, -6, -5, 42, 8, "SPEED LINK", 370, 280},
  {"kn_56", FbtSkinPane_OSC, 491, 277, -14, -15, 15, 17, "GAIN", 508, 273},
  {"ff_77", FbtSkinPane_OSC, 422, 348, 0, 0, 83, 16, "", 0, 0},
  {"ff_78", FbtSkinPane_OSC, 422, 363, 0, 0, 84, 16, "", 0, 0},
  {"pl_10", FbtSkinPane_OSC, 158, 376, 0, 0, 16, 12, "", 0, 0},
  {"tb_03", FbtSkinPane_OSC, 184, 385, 0, 0, 320, 12, "", 0, 0, 0x3E3E3E},
  {"kn_54", FbtSkinPane_OSC, 278, 487, -26, -26, 27, 27, "PITCH", 265, 451},
  {"kn_56", FbtSkinPane_OSC, 309, 519, -14, -15, 15, 17, "FINE", 272, 516},
  {"kn_54", FbtSkinPane_OSC, 357, 487, -26, -26, 27, 27, "SLAVE", 343, 451},
  {"kn_56", FbtSkinPane_OSC, 389, 519, -14, -15, 15, 17, "FINE", 352, 516},
  {"kn_55", FbtSkinPane_OSC, 489, 471, -24, -19, 24, 27, "SPEED", 514, 467},
  {"kn_57", FbtSkinPane_OSC, 440, 471, -18, -18, 24, 27, "POS", 397, 467},
  {"fd_38", FbtSkinPane_OSC, 436, 427, -6, -5, 42, 8, "PITCH LINK", 370, 423},
  {"fd_38", FbtSkinPane_OSC, 436, 439, -6, -5, 42, 8, "SPEED LINK", 370, 436},
  {"kn_56", FbtSkinPane_OSC, 491, 433, -14, -15, 15, 17, "GAIN", 508, 429},
  {"ff_77", FbtSkinPane_OSC, 422, 504, 0, 0, 83, 16, "", 0, 0},
  {"ff_78", FbtSkinPane_OSC, 422, 519, 0, 0, 84, 16, "", 0, 0},
  {"pl_10", FbtSkinPane_OSC, 151, 545, 0, 0, 16, 12, "", 0, 0},
  {"tb_03", FbtSkinPane_OSC, 184, 545, 0, 0, 320, 12, "", 0, 0, 0x3E3E3E},
  {"kn_56", FbtSkinPane_OSC, 791, 349, -14, -15, 15, 17, "VCA", 781, 322},
  {"kn_56", FbtSkinPane_OSC, 750, 387, -14, -15, 15, 17, "CUTOFF", 729, 362},
  {"kn_56", FbtSkinPane_OSC, 750, 451, -14, -15, 15, 17, "RESO", 737, 470},
  {"sw_52", FbtSkinPane_OSC, 734, 408, -7, -13, 39, 41, "", 0, 0},
  {"vl_02", FbtSkinPane_OSC, 776, 280, 0, 0, 33, 33, "", 0, 0},
  {"vl_02", FbtSkinPane_OSC, 776, 375, 0, 0, 33, 33, "", 0, 0},
  {"vl_02", FbtSkinPane_OSC, 776, 427, 0, 0, 33, 33, "", 0, 0},
  {"vl_02", FbtSkinPane_OSC, 776, 501, 0, 0, 33, 33, "", 0, 0},
  // Mix pane: sub oscillator, noise and the oscillators' spread and balance (group at (536, 251)),
  // the mix matrix of the four buses to the four bands (group at (774, 251)): each bus's four
  // knobs, named by its caption, send it to bands 1 to 4, each knob marked with its band.
  {"sw_53", FbtSkinPane_OSC, 694, 270, 0, 0, 49, 18, "SUB TYPE", 640, 275},
  {"kn_54", FbtSkinPane_OSC, 667, 323, -26, -26, 27, 27, "SUB", 598, 319},
  {"kn_56", FbtSkinPane_OSC, 698, 355, -14, -15, 15, 17, "FINE", 716, 350},
  {"kn_57", FbtSkinPane_OSC, 723, 317, -18, -18, 24, 27, "BRIGHT", 708, 289},
  {"kn_59", FbtSkinPane_OSC, 657, 377, -18, -17, 19, 25, "SUB LEVEL", 590, 381},
  {"kn_59", FbtSkinPane_OSC, 608, 419, -18, -17, 19, 25, "SPREAD", 585, 446},
  {"kn_59", FbtSkinPane_OSC, 650, 419, -18, -17, 19, 25, "BALANCE", 624, 446},
  {"pl_08", FbtSkinPane_OSC, 684, 382, -2, -2, 43, 78, "", 0, 0},
  {"kn_59", FbtSkinPane_OSC, 681, 455, -18, -17, 19, 25, "NOISE PAN", 663, 481},
  {"ff_76", FbtSkinPane_OSC, 649, 492, 0, 0, 43, 8, "STEREO", 600, 491},
  {"kn_55", FbtSkinPane_OSC, 669, 524, -24, -19, 24, 27, "COLOR", 600, 520},
  {"kn_59", FbtSkinPane_OSC, 721, 515, -18, -17, 19, 25, "NOISE", 742, 510},
  {"kn_62", FbtSkinPane_OSC, 832, 289, -11, -11, 12, 12, "1", 814, 285},
  {"kn_62", FbtSkinPane_OSC, 855, 295, -11, -11, 12, 12, "2", 869, 291},
  {"kn_62", FbtSkinPane_OSC, 832, 313, -11, -11, 12, 12, "3", 814, 309},
  {"kn_62", FbtSkinPane_OSC, 855, 319, -11, -11, 12, 12, "4", 869, 315},
  {"kn_62", FbtSkinPane_OSC, 832, 362, -11, -11, 12, 12, "1", 814, 358},
  {"kn_62", FbtSkinPane_OSC, 855, 368, -11, -11, 12, 12, "2", 869, 364},
  {"kn_62", FbtSkinPane_OSC, 832, 386, -11, -11, 12, 12, "3", 814, 382},
  {"kn_62", FbtSkinPane_OSC, 855, 392, -11, -11, 12, 12, "4", 869, 388},
  {"kn_62", FbtSkinPane_OSC, 832, 434, -11, -11, 12, 12, "1", 814, 430},
  {"kn_62", FbtSkinPane_OSC, 855, 440, -11, -11, 12, 12, "2", 869, 436},
  {"kn_62", FbtSkinPane_OSC, 832, 458, -11, -11, 12, 12, "3", 814, 454},
  {"kn_62", FbtSkinPane_OSC, 855, 464, -11, -11, 12, 12, "4", 869, 460},
  {"kn_62", FbtSkinPane_OSC, 832, 507, -11, -11, 12, 12, "1", 814, 503},
  {"kn_62", FbtSkinPane_OSC, 855, 513, -11, -11, 12, 12, "2", 869, 509},
  {"kn_62", FbtSkinPane_OSC, 832, 531, -11, -11, 12, 12, "3", 814, 527},
  {"kn_62", FbtSkinPane_OSC, 855, 537, -11, -11, 12, 12, "4", 869, 533},
  {"pl_07", FbtSkinPane_OSC, 884, 288, 0, 0, 37, 258, "", 0, 0},
  {"vl_03", FbtSkinPane_OSC, 915, 282, 0, 0, 52, 49, "BAND 1", 922, 270},
  {"vl_03", FbtSkinPane_OSC, 915, 358, 0, 0, 52, 49, "BAND 2", 922, 346},
  {"vl_03", FbtSkinPane_OSC, 915, 434, 0, 0, 52, 49, "BAND 3", 922, 422},
  {"vl_03", FbtSkinPane_OSC, 915, 510, 0, 0, 52, 49, "BAND 4", 922, 498},
  // Effect pane: four bands (groups at (144, 251), (527, 251), (117, 403), (500, 403)) and the
  // global part in the last band's group.
  {"vl_07", FbtSkinPane_EFFECT, 144, 280, 0, 0, 54, 54, "", 0, 0},
  {"tb_03_p", FbtSkinPane_EFFECT, 232, 373, -3, -5, 49, 11, "", 0, 0, 0xC0C0C0},
  {"kn_56", FbtSkinPane_EFFECT, 159, 342, -14, -15, 15, 17, "DELAY", 146, 361},
  {"kn_54", FbtSkinPane_EFFECT, 230, 320, -26, -26, 27, 27, "CUTOFF", 212, 284},
  {"kn_56", FbtSkinPane_EFFECT, 253, 351, -14, -15, 15, 17, "FAT", 270, 347},
  {"kn_57", FbtSkinPane_EFFECT, 206, 363, -18, -18, 24, 27, "RESO", 194, 391},
  {"kn_56", FbtSkinPane_EFFECT, 385, 383, -14, -15, 15, 17, "DRIVE", 340, 379},
  {"kn_56", FbtSkinPane_EFFECT, 416, 394, -14, -15, 15, 17, "TYPE", 433, 401},
  {"kn_56", FbtSkinPane_EFFECT, 448, 380, -14, -15, 15, 17, "DENS", 465, 387},
  {"kn_59", FbtSkinPane_EFFECT, 499, 273, -18, -17, 19, 25, "GAIN", 456, 269},
  {"kn_59", FbtSkinPane_EFFECT, 487, 314, -18, -17, 19, 25, "PAN", 450, 311},
  {"kn_59", FbtSkinPane_EFFECT, 467, 356, -18, -17, 19, 25, "MIX", 488, 361},
  {"sw_54", FbtSkinPane_EFFECT, 274, 262, 0, 0, 180, 31, "", 0, 0},
  {"sw_55", FbtSkinPane_EFFECT, 303, 292, 0, 0, 49, 12, "", 0, 0},
  {"sw_56", FbtSkinPane_EFFECT, 364, 292, 0, 0, 62, 13, "", 0, 0},
  {"vn_11", FbtSkinPane_EFFECT, 413, 364, -33, -55, 35, 11, "", 0, 0},
  {"vl_08", FbtSkinPane_EFFECT, 527, 280, 0, 0, 54, 54, "", 0, 0},
  {"tb_03_p", FbtSkinPane_EFFECT, 615, 373, -3, -5, 49, 11, "", 0, 0, 0xC0C0C0},
  {"kn_56", FbtSkinPane_EFFECT, 542, 342, -14, -15, 15, 17, "DELAY", 529, 361},
  {"kn_54", FbtSkinPane_EFFECT, 613, 320, -26, -26, 27, 27, "CUTOFF", 595, 284},
  {"kn_56", FbtSkinPane_EFFECT, 636, 351, -14, -15, 15, 17, "FAT", 653, 347},
  {"kn_57", FbtSkinPane_EFFECT, 589, 363, -18, -18, 24, 27, "RESO", 577, 391},
  {"kn_56", FbtSkinPane_EFFECT, 768, 383, -14, -15, 15, 17, "DRIVE", 723, 379},
  {"kn_56", FbtSkinPane_EFFECT, 799, 394, -14, -15, 15, 17, "TYPE", 816, 401},
  {"kn_56", FbtSkinPane_EFFECT, 831, 380, -14, -15, 15, 17, "DENS", 848, 387},
  {"kn_59", FbtSkinPane_EFFECT, 882, 273, -18, -17, 19, 25, "GAIN", 839, 269},
  {"kn_59", FbtSkinPane_EFFECT, 870, 314, -18, -17, 19, 25, "PAN", 833, 311},
  {"kn_59", FbtSkinPane_EFFECT, 850, 356, -18, -17, 19, 25, "MIX", 871, 361},
  {"sw_54", FbtSkinPane_EFFECT, 657, 263, 0, 0, 180, 31, "", 0, 0},
  {"sw_55", FbtSkinPane_EFFECT, 686, 293, 0, 0, 49, 12, "", 0, 0},
  {"sw_56", FbtSkinPane_EFFECT, 747, 293, 0, 0, 62, 13, "", 0, 0},
  {"vn_12", FbtSkinPane_EFFECT, 796, 365, -33, -55, 35, 11, "", 0, 0},
  {"vl_09", FbtSkinPane_EFFECT, 117, 432, 0, 0, 54, 54, "", 0, 0},
  {"tb_03_p", FbtSkinPane_EFFECT, 205, 525, -3, -5, 49, 11, "", 0, 0, 0xC0C0C0},
  {"kn_56", FbtSkinPane_EFFECT, 132, 494, -14, -15, 15, 17, "DELAY", 119, 513},
  {"kn_54", FbtSkinPane_EFFECT, 203, 472, -26, -26, 27, 27, "CUTOFF", 185, 436},
  {"kn_56", FbtSkinPane_EFFECT, 226, 503, -14, -15, 15, 17, "FAT", 243, 499},
  {"kn_57", FbtSkinPane_EFFECT, 179, 515, -18, -18, 24, 27, "RESO", 167, 543},
  {"kn_56", FbtSkinPane_EFFECT, 358, 535, -14, -15, 15, 17, "DRIVE", 313, 531},
  {"kn_56", FbtSkinPane_EFFECT, 389, 546, -14, -15, 15, 17, "TYPE", 406, 553},
  {"kn_56", FbtSkinPane_EFFECT, 421, 532, -14, -15, 15, 17, "DENS", 438, 539},
  {"kn_59", FbtSkinPane_EFFECT, 472, 425, -18, -17, 19, 25, "GAIN", 429, 421},
  {"kn_59", FbtSkinPane_EFFECT, 460, 466, -18, -17, 19, 25, "PAN", 423, 463},
  {"kn_59", FbtSkinPane_EFFECT, 440, 508, -18, -17, 19, 25, "MIX", 461, 513},
  {"sw_54", FbtSkinPane_EFFECT, 245, 415, 0, 0, 180, 31, "", 0, 0},
  {"sw_55", FbtSkinPane_EFFECT, 274, 445, 0, 0, 49, 12, "", 0, 0},
  {"sw_56", FbtSkinPane_EFFECT, 335, 445, 0, 0, 62, 13, "", 0, 0},
  {"vn_13", FbtSkinPane_EFFECT, 386, 517, -33, -55, 35, 11, "", 0, 0},
  {"vl_10", FbtSkinPane_EFFECT, 500, 432, 0, 0, 54, 54, "", 0, 0},
  {"tb_03_p", FbtSkinPane_EFFECT, 588, 525, -3, -5, 49, 11, "", 0, 0, 0xC0C0C0},
  {"kn_56", FbtSkinPane_EFFECT, 515, 494, -14, -15, 15, 17, "DELAY", 502, 513},
  {"kn_54", FbtSkinPane_EFFECT, 586, 472, -26, -26, 27, 27, "CUTOFF", 568, 436},
  {"kn_56", FbtSkinPane_EFFECT, 609, 503, -14, -15, 15, 17, "FAT", 626, 499},
  {"kn_57", FbtSkinPane_EFFECT, 562, 515, -18, -18, 24, 27, "RESO", 550, 543},
  {"kn_56", FbtSkinPane_EFFECT, 741, 535, -14, -15, 15, 17, "DRIVE", 696, 531},
  {"kn_56", FbtSkinPane_EFFECT, 772, 546, -14, -15, 15, 17, "TYPE", 789, 553},
  {"kn_56", FbtSkinPane_EFFECT, 804, 532, -14, -15, 15, 17, "DENS", 821, 539},
  {"kn_59", FbtSkinPane_EFFECT, 855, 425, -18, -17, 19, 25, "GAIN", 812, 421},
  {"kn_59", FbtSkinPane_EFFECT, 843, 466, -18, -17, 19, 25, "PAN", 806, 463},
  {"kn_59", FbtSkinPane_EFFECT, 823, 508, -18, -17, 19, 25, "MIX", 844, 513},
  {"sw_54", FbtSkinPane_EFFECT, 629, 415, 0, 0, 180, 31, "", 0, 0},
  {"sw_55", FbtSkinPane_EFFECT, 658, 445, 0, 0, 49, 12, "", 0, 0},
  {"sw_56", FbtSkinPane_EFFECT, 719, 445, 0, 0, 62, 13, "", 0, 0},
  {"vn_14", FbtSkinPane_EFFECT, 769, 517, -33, -55, 35, 11, "", 0, 0},
  {"ff_82", FbtSkinPane_EFFECT, 871, 474, 0, 0, 93, 32, "", 0, 0},
  {"ff_83", FbtSkinPane_EFFECT, 880, 508, 0, 0, 74, 19, "", 0, 0},
  {"ff_84", FbtSkinPane_EFFECT, 896, 528, 0, 0, 58, 21, "", 0, 0},
  {"kn_56", FbtSkinPane_EFFECT, 878, 544, -14, -15, 15, 17, "RATIO", 896, 551},
  {"sw_49", FbtSkinPane_EFFECT, 915, 312, 0, 0, 46, 80, "ROUTING", 916, 300},
  {"ff_79", FbtSkinPane_EFFECT, 890, 410, 0, 0, 33, 20, "", 0, 0},
  {"ff_80", FbtSkinPane_EFFECT, 925, 409, 0, 0, 36, 21, "", 0, 0},
  {"ff_81", FbtSkinPane_EFFECT, 901, 431, 0, 0, 48, 20, "", 0, 0},
  // Preset browser pane. The load, save-as and save boxes overlap; their pictures do not.
  {"tv_01", FbtSkinPane_BROWSER, 185, 184, 0, 0, 333, 359, "", 0, 0},
  {"sb_02", FbtSkinPane_BROWSER, 519, 179, 1, 0, 36, 364, "", 0, 0},
  {"tb_03", FbtSkinPane_BROWSER, 263, 165, 0, 0, 292, 14, "ROOT", 228, 167, 0x3E3E3E},
  {"pb_226", FbtSkinPane_BROWSER, 572, 349, -7, -6, 34, 20, "", 0, 0},
  {"pb_227", FbtSkinPane_BROWSER, 602, 349, -8, -6, 54, 20, "", 0, 0},
  {"pb_228", FbtSkinPane_BROWSER, 649, 349, -8, -6, 35, 20, "", 0, 0},
  {"pb_247", FbtSkinPane_BROWSER, 165, 282, 0, 0, 11, 106, "", 0, 0},
  {"pb_197", FbtSkinPane_BROWSER, 165, 207, 0, 0, 11, 61, "", 0, 0},
  {"ff_67", FbtSkinPane_BROWSER, 590, 400, -2, -1, 11, 11, "SOUND", 605, 400},
  {"ff_68", FbtSkinPane_BROWSER, 590, 411, -2, -1, 11, 10, "SAMPLES", 605, 411},
  {"ff_70", FbtSkinPane_BROWSER, 590, 422, -2, -1, 11, 11, "AUTHOR", 605, 422},
  {"ff_69", FbtSkinPane_BROWSER, 590, 433, -2, -1, 11, 11, "MIDI & TESS", 605, 433},
  {"tb_03", FbtSkinPane_BROWSER, 569, 451, 0, 0, 120, 12, "NAME", 700, 451, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 463, 0, 0, 120, 12, "AUTHOR", 700, 463, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 475, 0, 0, 120, 12, "NOTES", 700, 475, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 487, 0, 0, 120, 12, "", 0, 0, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 499, 0, 0, 120, 12, "", 0, 0, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 511, 0, 0, 120, 12, "", 0, 0, 0x3E3E3E},
  {"tb_03", FbtSkinPane_BROWSER, 569, 523, 0, 0, 120, 12, "", 0, 0, 0x3E3E3E},
};

inline constexpr FbtSkinFrame FBT_SKIN_FRAMES[] = {
  // Left column.
  {FbtSkinPane_GLOBAL, 3, 131, 117, 207, "VOICE", FbtSkinTitle_BOTTOM_RIGHT},
  {FbtSkinPane_GLOBAL, 3, 210, 117, 363, "OUTPUT", FbtSkinTitle_BOTTOM_LEFT},
  {FbtSkinPane_GLOBAL, 3, 367, 117, 424, "MASTER", FbtSkinTitle_BOTTOM_LEFT},
  {FbtSkinPane_GLOBAL, 3, 427, 117, 512, "TEMPO", FbtSkinTitle_BOTTOM_LEFT},
  // Top strip, right end: Tess section.
  {FbtSkinPane_GLOBAL, 842, 4, 964, 144, "TESS", FbtSkinTitle_TOP_LEFT},
  // Parameter strip.
  {FbtSkinPane_STRIP, 121, 152, 314, 249, "LFO", FbtSkinTitle_TOP_LEFT},
  // The parameter's name, value and unit boxes reach over the envelope's corner: the parameter's
  // plate lies on the envelope's, above its velocity knob.
  {FbtSkinPane_STRIP, 440, 152, 628, 249, "ENVELOPE", FbtSkinTitle_TOP_RIGHT},
  {FbtSkinPane_STRIP, 318, 152, 490, 202, "PARAMETER", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_STRIP, 725, 152, 962, 249, "MIDI", FbtSkinTitle_BOTTOM_RIGHT},
  // Oscillator pane.
  {FbtSkinPane_OSC, 121, 255, 539, 403, "OSCILLATOR 1", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_OSC, 121, 411, 539, 561, "OSCILLATOR 2", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_OSC, 543, 255, 769, 561, "MIX", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_OSC, 773, 255, 965, 561, "AMPLIFIER", FbtSkinTitle_TOP_RIGHT},
  // Effect pane.
  {FbtSkinPane_EFFECT, 145, 254, 525, 406, "BAND 1", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_EFFECT, 528, 254, 908, 406, "BAND 2", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_EFFECT, 118, 407, 498, 562, "BAND 3", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_EFFECT, 501, 407, 881, 562, "BAND 4", FbtSkinTitle_TOP_LEFT},
  // Browser pane.
  {FbtSkinPane_BROWSER, 121, 152, 961, 561, "PRESET BROWSER", FbtSkinTitle_TOP_LEFT},
  {FbtSkinPane_BROWSER, 563, 390, 700, 446, "FILTER", FbtSkinTitle_TOP_LEFT},
};

inline constexpr FbtSkinCaption FBT_SKIN_CAPTIONS[] = {
  // The mix matrix's buses, above their knobs.
  {FbtSkinPane_OSC, 820, 267, "SUB"},
  {FbtSkinPane_OSC, 820, 340, "OSC 1"},
  {FbtSkinPane_OSC, 820, 412, "OSC 2"},
  {FbtSkinPane_OSC, 820, 485, "RING"},
};
