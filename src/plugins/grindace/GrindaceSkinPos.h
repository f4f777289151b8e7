#pragma once
// Where the Grindace editor puts its controls, in pixels relative to the origin of its control
// groups, with the window size, the knob kinds and their selection rings and click zones, and the
// labels the background prints beside each control. The editor places its controls from these
// numbers and the skin generator draws the wells and labels of the background from the same
// ones, so art and controls stay together. The editor puts the origin of its control groups at
// (ORIGIN_X, ORIGIN_Y) of the window, and the background draws everything it places from these
// tables shifted by the same amount. Dependency-free: plain constants only.

struct GrindaceSkinPos {
  static constexpr int W_TOTAL = 736;
  static constexpr int H_TOTAL = 617;
  static constexpr float BAND_WIDTH = 133.4f;
  static constexpr int DEFAULT_FONT = 0;
  // Text colour of the name, value, unit, tempo and morph boxes: 0xAARRGGBB, alpha 0.
  static constexpr unsigned RED_FONT_COLOR = 0x00FF2A2Bu;
  // The main display and the overlays drawn over it.
  static constexpr int DISPLAY_W = 386, DISPLAY_H = 122;
  static constexpr int REFLECT_W = 388, REFLECT_H = 62;
  // Where the layout tables' (0, 0) lies in the window.
  static constexpr int ORIGIN_X = -8, ORIGIN_Y = -9;

  // Parameter controls by parameter index; (-100, -100) is outside the window, (0, 0) none.
  static constexpr int PARAM_CTRL_POS[100][2] = {{0, 0}, {137, 99}, {710, 163}, {707, 122}, {23, 122}, {137, 182}, {594, 140}, {594, 173}, {132, 140}, {-100, -100}, {-100, -100}, {-100, -100}, {-100, -100}, {231, 256}, {364, 256}, {497, 256}, {166, 476}, {156, 499}, {180, 499}, {-100, -100}, {299, 476}, {289, 499}, {313, 499}, {-100, -100}, {432, 476}, {422, 499}, {446, 499}, {-100, -100}, {566, 476}, {556, 499}, {580, 499}, {-100, -100}, {161, 295}, {157, 332}, {150, 376}, {190, 437}, {153, 458}, {132, 420}, {132, 309}, {132, 329}, {132, 349}, {132, 369}, {166, 515}, {118, 497}, {135, 557}, {187, 523}, {135, 523}, {135, 540}, {-100, -100}, {294, 295}, {290, 332}, {283, 376}, {323, 437}, {286, 458}, {265, 420}, {265, 309}, {265, 329}, {265, 349}, {265, 369}, {299, 515}, {251, 497}, {268, 557}, {320, 523}, {268, 523}, {268, 540}, {-100, -100}, {427, 295}, {423, 332}, {416, 376}, {456, 437}, {419, 458}, {398, 420}, {398, 309}, {398, 329}, {398, 349}, {398, 369}, {432, 515}, {385, 497}, {401, 557}, {455, 523}, {402, 523}, {402, 540}, {-100, -100}, {561, 295}, {557, 332}, {550, 376}, {590, 437}, {553, 458}, {532, 420}, {532, 309}, {532, 329}, {532, 349}, {532, 369}, {566, 515}, {518, 497}, {535, 557}, {587, 523}, {535, 523}, {535, 540}, {-100, -100}};
  static constexpr int HIDDEN_PARAM_CTRL_POS[7][2] = {{667, 52}, {-100, -100}, {-100, -100}, {-100, -100}, {616, 52}, {0, 0}, {0, 0}};
  // By miscellaneous control: set-up menu, tempo spin, spare, display, mask, reflect, tempo
  // reflect, morph reflect, spectrum in, spectrum out, three input LEDs, output meter, load,
  // load success, save, memory, all, presets 0 to 11, spare.
  static constexpr int MISC_CTRL_POS[32][2] = {{137, 51}, {115, 69}, {120, 50}, {183, 55}, {183, 55}, {183, 57}, {126, 74}, {594, 72}, {524, 59}, {544, 59}, {21, 111}, {30, 111}, {39, 111}, {700, 109}, {641, 86}, {591, 86}, {657, 86}, {594, 86}, {612, 86}, {593, 114}, {599, 103}, {605, 114}, {611, 103}, {617, 114}, {629, 114}, {635, 103}, {641, 114}, {647, 103}, {653, 114}, {659, 103}, {665, 114}, {0, 0}};
  // Band 0's level meter, dynamics meter, limiter LED, type menu, type picture, family buttons.
  static constexpr int MISC_CTRL_BAND_POS[8][2] = {{159, 274}, {211, 325}, {206, 319}, {157, 449}, {157, 437}, {157, 437}, {168, 437}, {179, 437}};
  // Name, value, unit, reserved, three morph boxes, tempo box.
  static constexpr int MISC_TB_POS[8][2] = {{197, 62}, {267, 62}, {378, 62}, {0, 0}, {592, 74}, {607, 74}, {637, 74}, {124, 75}};
  static constexpr int MISC_TB_SIZE[8][2] = {{110, 12}, {108, 12}, {25, 12}, {0, 0}, {85, 12}, {30, 12}, {40, 12}, {40, 12}};
  // Each band's type-name box, over the band's panel in the room between the split knobs, and
  // the smaller font it is written in (the longest name is "Odd Suspender Belt").
  static constexpr int BAND_TYPE_NAME_POS[4][2] = {{125, 251}, {264, 251}, {397, 251}, {531, 251}};
  static constexpr int BAND_TYPE_NAME_SIZE[2] = {94, 12};
  static constexpr int TYPE_NAME_FONT = 1;

  // The horizontal offset of band b's miscellaneous controls: b * 133.4 in single precision,
  // rounded with halves up (0, 133, 267, 400).
  static constexpr int band_offset(int band) {
    const float v = float(band) * BAND_WIDTH + 0.5f;
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
  }
};

// A knob kind: its frames, hit box, top-layer offset and selection ring (0 frames: none).
struct GrindaceSkinKnob {
  const char* _pic;
  int _frames;
  int _w, _h;
  int _sel_frames;
  int _tl_x, _tl_y;
  const char* _sel_pic;
  int _sel_w, _sel_h;
  int _sel_x, _sel_y; // the ring's position relative to the knob's
};

// In the order of the editor's knob kinds.
inline constexpr GrindaceSkinKnob GRINDACE_SKIN_KNOBS[26] = {
  {"dial", 97, 27, 27, 8, 14, 13, "predisto", 111, 111, -42, -42},
  {"dial", 97, 27, 27, 8, 14, 13, "pffreq", 111, 111, -42, -42},
  {"dial", 97, 27, 27, 8, 14, 13, "pfshape", 111, 111, -42, -43},
  {"mix", 31, 17, 17, 0, 9, 8, "", 0, 0, 0, 0},
  {"mix", 31, 17, 17, 0, 9, 8, "", 0, 0, 0, 0},
  {"in", 97, 22, 21, 8, 12, 10, "trim", 79, 89, -13, -35},
  {"in", 97, 22, 21, 8, 12, 10, "out", 79, 89, -42, -34},
  {"freq", 97, 15, 15, 8, 8, 7, "globalmix", 79, 89, -46, -37},
  {"band", 97, 27, 26, 8, 14, 12, "bandlimit", 95, 95, -34, -35},
  {"shape", 97, 33, 33, 8, 17, 16, "shape", 111, 111, -40, -42},
  {"body", 97, 41, 41, 8, 21, 19, "body", 111, 111, -36, -38},
  {"fdbk", 97, 20, 20, 8, 10, 10, "feedback", 89, 89, -35, -34},
  {"freq", 97, 15, 15, 8, 8, 7, "feedfreq", 89, 89, -38, -38},
  {"freq", 97, 15, 15, 8, 8, 7, "feedspread", 89, 89, -37, -38},
  {"gain", 97, 56, 56, 8, 29, 28, "gain", 121, 121, -33, -32},
  {"bias", 24, 51, 31, 8, 5, 10, "bias", 141, 91, -48, -35},
  {"mode", 31, 17, 17, 8, 9, 8, "alt", 91, 91, -37, -37},
  {"mix", 31, 17, 17, 8, 9, 8, "ngtresh", 91, 91, -38, -36},
  {"mix", 31, 17, 17, 8, 9, 8, "ngattack", 91, 91, -38, -37},
  {"mix", 31, 17, 17, 8, 9, 8, "ngrelease", 91, 91, -38, -37},
  {"amt", 31, 17, 17, 8, 9, 8, "ngamount", 91, 91, -38, -36},
  {"vol", 40, 148, 136, 8, 59, 96, "mixer", 101, 101, 7, 9},
  {"pan", 97, 20, 21, 8, 10, 10, "pan", 89, 89, -35, -35},
  {"mix", 31, 17, 17, 8, 9, 8, "bandmix", 91, 91, -38, -38},
  {"vu", 26, 34, 13, 0, 0, 0, "", 0, 0, 0, 0},
  {"vudyn", 46, 13, 46, 0, 0, 0, "", 0, 0, 0, 0},
};

// A click zone of a selection ring: (x1, y1)-(x2, y2) half-open in the ring's own coordinates,
// and the value a click there gives the knob; by knob kind, in the order they are added.
struct GrindaceSkinZone {
  int _kind;
  int _x1, _y1, _x2, _y2;
  double _value;
};

inline constexpr GrindaceSkinZone GRINDACE_SKIN_ZONES[] = {
  {0, 20, 64, 45, 76, 0},
  {0, 66, 65, 78, 77, 1},
  {0, 50, 27, 62, 40, 0.5},
  {1, 35, 65, 46, 77, 0},
  {1, 68, 64, 92, 76, 1},
  {1, 67, 34, 79, 46, 0.660964},
  {2, 33, 66, 46, 78, 0},
  {2, 66, 65, 91, 77, 1},
  {2, 49, 28, 61, 40, 0.5},
  {5, 1, 51, 15, 63, 0},
  {5, 34, 51, 58, 63, 1},
  {6, 21, 51, 44, 63, 0},
  {6, 64, 51, 77, 63, 1},
  {7, 30, 50, 45, 62, 0},
  {7, 63, 49, 78, 62, 1},
  {7, 48, 21, 60, 34, 0.5},
  {8, 12, 55, 36, 67, 0},
  {8, 57, 57, 69, 69, 1},
  {8, 21, 33, 34, 45, 0.258497},
  {8, 41, 20, 54, 32, 0.49069},
  {8, 61, 33, 73, 45, 0.796578},
  {9, 10, 65, 39, 77, 0},
  {9, 73, 65, 102, 77, 1},
  {9, 50, 26, 62, 38, 0.5},
  {10, 27, 70, 40, 82, 0},
  {10, 75, 70, 101, 82, 1},
  {10, 24, 41, 36, 53, 0.25},
  {10, 50, 23, 63, 35, 0.5},
  {10, 76, 41, 89, 53, 0.75},
  {11, 26, 51, 37, 63, 0},
  {11, 56, 50, 78, 62, 1},
  {11, 39, 20, 51, 32, 0.5},
  {12, 13, 50, 37, 62, 0},
  {12, 55, 50, 76, 62, 1},
  {12, 39, 23, 51, 35, 0.509214},
  {13, 25, 50, 37, 61, 0},
  {13, 54, 49, 76, 61, 1},
  {13, 38, 22, 50, 35, 0.5},
  {14, 29, 80, 41, 89, 0},
  {14, 80, 80, 92, 91, 1},
  {14, 10, 41, 34, 54, 0.25},
  {14, 54, 19, 67, 31, 0.5},
  {14, 87, 40, 99, 52, 0.75},
  {15, 34, 38, 58, 52, 0},
  {15, 85, 38, 107, 52, 1},
  {16, 27, 50, 39, 63, 0},
  {16, 54, 43, 69, 58, 1},
  {16, 40, 23, 52, 35, 0.5},
  {17, 28, 51, 40, 63, 0},
  {17, 55, 49, 76, 62, 1},
  {17, 28, 26, 40, 38, 0.385784},
  {17, 52, 26, 64, 38, 0.678754},
  {18, 14, 51, 37, 63, 0},
  {18, 52, 52, 65, 64, 1},
  {18, 25, 34, 38, 46, 0.217793},
  {18, 55, 34, 68, 46, 0.770263},
  {19, 14, 50, 39, 62, 0},
  {19, 52, 51, 64, 63, 1},
  {19, 24, 33, 37, 45, 0.18677},
  {19, 55, 33, 68, 45, 0.770263},
  {20, 14, 49, 39, 62, 0},
  {20, 55, 49, 79, 62, 1},
  {20, 40, 22, 53, 35, 0.5},
  {21, 59, 71, 83, 83, 0},
  {21, 54, 31, 83, 43, 1},
  {21, 31, 52, 50, 67, 0.518714},
  {22, 12, 50, 35, 62, 0},
  {22, 54, 50, 77, 62, 1},
  {22, 39, 20, 51, 32, 0.5},
  {23, 14, 50, 37, 63, 0},
  {23, 56, 50, 78, 63, 1},
};

// Hit areas that replace a control's box: the band volume fader's handle column, the bias
// knob's slider and the main display below its top 18 rows.
inline constexpr int GRINDACE_SKIN_FADER_HIT[4] = {35, 37, 78, 88};
inline constexpr int GRINDACE_SKIN_BIAS_HIT[4] = {4, 0, 34, 17};
inline constexpr int GRINDACE_SKIN_DISPLAY_HIT[4] = {0, 18, 386, 122};

// One placed control as the background sees it: its design, position, hit area relative to the
// position, and its label (empty: none; a button names itself on its face), printed with its
// top at label_y and its left edge (align 0), centre (1) or right edge (2) at label_x.
struct GrindaceSkinCtrl {
  const char* _design;
  int _x, _y;
  int _l, _t, _r, _b;
  const char* _label;
  int _label_x, _label_y;
  int _align;
};

inline constexpr GrindaceSkinCtrl GRINDACE_SKIN_CTRLS[] = {
  {"menu", 137, 51, 0, 0, 18, 20, "SETUP", 135, 56, 2},
  {"tempo_spin", 115, 69, 0, 0, 9, 22, "", 0, 0, 0},
  {"tempo_box", 124, 75, 0, 0, 40, 12, "TEMPO", 144, 89, 1},
  {"display", 183, 55, 0, 0, 386, 122, "", 0, 0, 0},
  {"spec_in", 524, 59, 0, 0, 18, 13, "", 0, 0, 0},
  {"spec_out", 544, 59, 0, 0, 20, 13, "", 0, 0, 0},
  {"switch", 137, 99, 0, 0, 15, 15, "BYPASS", 135, 102, 2},
  {"switch", 137, 182, 0, 0, 15, 15, "ST LINK", 135, 185, 2},
  {"dial", 132, 140, 0, 0, 27, 27, "PRE DISTO", 145, 171, 1},
  {"trim_led", 21, 111, 0, 0, 7, 7, "INPUT", 34, 101, 1},
  {"trim_led", 30, 111, 0, 0, 7, 7, "", 0, 0, 0},
  {"trim_led", 39, 111, 0, 0, 7, 7, "", 0, 0, 0},
  {"in", 23, 122, 0, 0, 22, 21, "TRIM", 34, 147, 1},
  {"in", 707, 122, 0, 0, 22, 21, "OUTPUT", 718, 147, 1},
  {"vu", 700, 109, 0, 0, 34, 13, "LEVEL", 717, 99, 1},
  {"freq", 710, 163, 0, 0, 15, 15, "DRY/WET", 717, 180, 1},
  {"dial", 594, 140, 0, 0, 27, 27, "TONE FREQ", 625, 149, 0},
  {"dial", 594, 173, 0, 0, 27, 27, "TONE SHAPE", 625, 182, 0},
  {"mix", 616, 52, 0, 0, 17, 17, "TIME", 614, 56, 2},
  {"mix", 667, 52, 0, 0, 17, 17, "MODE", 665, 56, 2},
  {"tess_box", 592, 74, 0, 0, 85, 12, "", 0, 0, 0},
  {"load", 641, 86, 0, 0, 16, 13, "", 0, 0, 0},
  {"save", 657, 86, 0, 0, 16, 13, "", 0, 0, 0},
  {"mem", 594, 86, 0, 0, 18, 14, "", 0, 0, 0},
  {"all", 612, 86, 0, 0, 24, 14, "", 0, 0, 0},
  {"preset", 593, 114, 0, 0, 10, 11, "PRESETS", 629, 128, 1},
  {"preset", 599, 103, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 605, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 611, 103, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 617, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 629, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 635, 103, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 641, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 647, 103, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 653, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 659, 103, 0, 0, 10, 11, "", 629, 128, 1},
  {"preset", 665, 114, 0, 0, 10, 11, "", 629, 128, 1},
  {"band", 231, 256, 0, 0, 27, 26, "SPLIT 1", 244, 243, 1},
  {"band", 364, 256, 0, 0, 27, 26, "SPLIT 2", 377, 243, 1},
  {"band", 497, 256, 0, 0, 27, 26, "SPLIT 3", 510, 243, 1},
  {"vu", 159, 274, 0, 0, 34, 13, "LEVEL", 157, 276, 2},
  {"shape", 161, 295, 0, 0, 33, 33, "SHAPE", 199, 297, 0},
  {"mix", 132, 309, 0, 0, 17, 17, "THR", 130, 313, 2},
  {"mix", 132, 329, 0, 0, 17, 17, "ATK", 130, 333, 2},
  {"mix", 132, 349, 0, 0, 17, 17, "REL", 130, 353, 2},
  {"mix", 132, 369, 0, 0, 17, 17, "GATE", 130, 373, 2},
  {"limit", 206, 319, 0, 0, 24, 57, "DYN", 218, 309, 1},
  {"vudyn", 211, 325, 0, 0, 13, 46, "", 0, 0, 0},
  {"body", 157, 332, 0, 0, 41, 41, "BODY", 210, 377, 0},
  {"gain", 150, 376, 0, 0, 56, 56, "GAIN", 211, 398, 0},
  {"mode", 132, 420, 0, 0, 17, 17, "ALT", 130, 424, 2},
  {"type", 157, 437, 0, 0, 34, 24, "TYPE", 155, 442, 2},
  {"spin", 190, 437, 0, 0, 9, 22, "", 0, 0, 0},
  {"type_name", 125, 251, 0, 0, 94, 12, "", 0, 0, 0},
  {"bias", 153, 458, 4, 0, 34, 17, "BIAS", 189, 464, 0},
  {"fdbk", 166, 476, 0, 0, 20, 20, "FDBK", 190, 480, 0},
  {"freq", 156, 499, 0, 0, 15, 15, "FREQ", 154, 502, 2},
  {"freq", 180, 499, 0, 0, 15, 15, "SPRD", 197, 502, 0},
  {"pan", 166, 515, 0, 0, 20, 21, "PAN", 162, 514, 2},
  {"switch", 135, 523, 0, 0, 15, 15, "SOLO", 133, 526, 2},
  {"switch", 135, 540, 0, 0, 15, 15, "MUTE", 133, 543, 2},
  {"switch", 187, 523, 0, 0, 15, 15, "M/S", 204, 526, 0},
  {"fader", 118, 497, 35, 37, 78, 88, "VOLUME", 174, 588, 1},
  {"mix", 135, 557, 0, 0, 17, 17, "MIX", 133, 561, 2},
  {"caption", 174, 603, 0, 0, 0, 0, "BAND 1", 174, 603, 1},
  {"vu", 292, 274, 0, 0, 34, 13, "LEVEL", 290, 276, 2},
  {"shape", 294, 295, 0, 0, 33, 33, "SHAPE", 332, 297, 0},
  {"mix", 265, 309, 0, 0, 17, 17, "THR", 263, 313, 2},
  {"mix", 265, 329, 0, 0, 17, 17, "ATK", 263, 333, 2},
  {"mix", 265, 349, 0, 0, 17, 17, "REL", 263, 353, 2},
  {"mix", 265, 369, 0, 0, 17, 17, "GATE", 263, 373, 2},
  {"limit", 339, 319, 0, 0, 24, 57, "DYN", 351, 309, 1},
  {"vudyn", 344, 325, 0, 0, 13, 46, "", 0, 0, 0},
  {"body", 290, 332, 0, 0, 41, 41, "BODY", 343, 377, 0},
  {"gain", 283, 376, 0, 0, 56, 56, "GAIN", 344, 398, 0},
  {"mode", 265, 420, 0, 0, 17, 17, "ALT", 263, 424, 2},
  {"type", 290, 437, 0, 0, 34, 24, "TYPE", 288, 442, 2},
  {"spin", 323, 437, 0, 0, 9, 22, "", 0, 0, 0},
  {"type_name", 264, 251, 0, 0, 94, 12, "", 0, 0, 0},
  {"bias", 286, 458, 4, 0, 34, 17, "BIAS", 322, 464, 0},
  {"fdbk", 299, 476, 0, 0, 20, 20, "FDBK", 323, 480, 0},
  {"freq", 289, 499, 0, 0, 15, 15, "FREQ", 287, 502, 2},
  {"freq", 313, 499, 0, 0, 15, 15, "SPRD", 330, 502, 0},
  {"pan", 299, 515, 0, 0, 20, 21, "PAN", 295, 514, 2},
  {"switch", 268, 523, 0, 0, 15, 15, "SOLO", 266, 526, 2},
  {"switch", 268, 540, 0, 0, 15, 15, "MUTE", 266, 543, 2},
  {"switch", 320, 523, 0, 0, 15, 15, "M/S", 337, 526, 0},
  {"fader", 251, 497, 35, 37, 78, 88, "VOLUME", 307, 588, 1},
  {"mix", 268, 557, 0, 0, 17, 17, "MIX", 266, 561, 2},
  {"caption", 307, 603, 0, 0, 0, 0, "BAND 2", 307, 603, 1},
  {"vu", 426, 274, 0, 0, 34, 13, "LEVEL", 424, 276, 2},
  {"shape", 427, 295, 0, 0, 33, 33, "SHAPE", 465, 297, 0},
  {"mix", 398, 309, 0, 0, 17, 17, "THR", 396, 313, 2},
  {"mix", 398, 329, 0, 0, 17, 17, "ATK", 396, 333, 2},
  {"mix", 398, 349, 0, 0, 17, 17, "REL", 396, 353, 2},
  {"mix", 398, 369, 0, 0, 17, 17, "GATE", 396, 373, 2},
  {"limit", 473, 319, 0, 0, 24, 57, "DYN", 485, 309, 1},
  {"vudyn", 478, 325, 0, 0, 13, 46, "", 0, 0, 0},
  {"body", 423, 332, 0, 0, 41, 41, "BODY", 477, 377, 0},
  {"gain", 416, 376, 0, 0, 56, 56, "GAIN", 477, 398, 0},
  {"mode", 398, 420, 0, 0, 17, 17, "ALT", 396, 424, 2},
  {"type", 424, 437, 0, 0, 34, 24, "TYPE", 422, 442, 2},
  {"spin", 456, 437, 0, 0, 9, 22, "", 0, 0, 0},
  {"type_name", 397, 251, 0, 0, 94, 12, "", 0, 0, 0},
  {"bias", 419, 458, 4, 0, 34, 17, "BIAS", 455, 464, 0},
  {"fdbk", 432, 476, 0, 0, 20, 20, "FDBK", 456, 480, 0},
  {"freq", 422, 499, 0, 0, 15, 15, "FREQ", 420, 502, 2},
  {"freq", 446, 499, 0, 0, 15, 15, "SPRD", 463, 502, 0},
  {"pan", 432, 515, 0, 0, 20, 21, "PAN", 428, 514, 2},
  {"switch", 402, 523, 0, 0, 15, 15, "SOLO", 400, 526, 2},
  {"switch", 402, 540, 0, 0, 15, 15, "MUTE", 400, 543, 2},
  {"switch", 455, 523, 0, 0, 15, 15, "M/S", 472, 526, 0},
  {"fader", 385, 497, 35, 37, 78, 88, "VOLUME", 441, 588, 1},
  {"mix", 401, 557, 0, 0, 17, 17, "MIX", 399, 561, 2},
  {"caption", 441, 603, 0, 0, 0, 0, "BAND 3", 441, 603, 1},
  {"vu", 559, 274, 0, 0, 34, 13, "LEVEL", 557, 276, 2},
  {"shape", 561, 295, 0, 0, 33, 33, "SHAPE", 599, 297, 0},
  {"mix", 532, 309, 0, 0, 17, 17, "THR", 530, 313, 2},
  {"mix", 532, 329, 0, 0, 17, 17, "ATK", 530, 333, 2},
  {"mix", 532, 349, 0, 0, 17, 17, "REL", 530, 353, 2},
  {"mix", 532, 369, 0, 0, 17, 17, "GATE", 530, 373, 2},
  {"limit", 606, 319, 0, 0, 24, 57, "DYN", 618, 309, 1},
  {"vudyn", 611, 325, 0, 0, 13, 46, "", 0, 0, 0},
  {"body", 557, 332, 0, 0, 41, 41, "BODY", 610, 377, 0},
  {"gain", 550, 376, 0, 0, 56, 56, "GAIN", 611, 398, 0},
  {"mode", 532, 420, 0, 0, 17, 17, "ALT", 530, 424, 2},
  {"type", 557, 437, 0, 0, 34, 24, "TYPE", 555, 442, 2},
  {"spin", 590, 437, 0, 0, 9, 22, "", 0, 0, 0},
  {"type_name", 531, 251, 0, 0, 94, 12, "", 0, 0, 0},
  {"bias", 553, 458, 4, 0, 34, 17, "BIAS", 589, 464, 0},
  {"fdbk", 566, 476, 0, 0, 20, 20, "FDBK", 590, 480, 0},
  {"freq", 556, 499, 0, 0, 15, 15, "FREQ", 554, 502, 2},
  {"freq", 580, 499, 0, 0, 15, 15, "SPRD", 597, 502, 0},
  {"pan", 566, 515, 0, 0, 20, 21, "PAN", 562, 514, 2},
  {"switch", 535, 523, 0, 0, 15, 15, "SOLO", 533, 526, 2},
  {"switch", 535, 540, 0, 0, 15, 15, "MUTE", 533, 543, 2},
  {"switch", 587, 523, 0, 0, 15, 15, "M/S", 604, 526, 0},
  {"fader", 518, 497, 35, 37, 78, 88, "VOLUME", 574, 588, 1},
  {"mix", 535, 557, 0, 0, 17, 17, "MIX", 533, 561, 2},
  {"caption", 574, 603, 0, 0, 0, 0, "BAND 4", 574, 603, 1},
};
