/*
 * Holds the editor's geometry as compile-time data: named constants for tiles and group origins,
 * then three tables of controls, panels and captions in absolute window pixels. Every table row
 * carries a pane value that tells on which backgrounds it appears, so a reader selects rows by
 * that value and not by their position in the table. Repeated blocks of controls come from three
 * row macros that exist only until the control table is closed. Most rows repeat the origins as
 * plain numbers, so moving a group means changing its constant and also the rows, panels and
 * captions that lie in it.
 */
#pragma once
// Where the Synquell standard-edition editor puts its controls, in window pixels, and how its
// backgrounds tile the window. The sections and panes place their controls relative to their
// control group; the groups' window origins are below, with every placed control at group origin
// plus its section constant. The skin generator draws seats, panels and labels of the
// backgrounds from the same numbers. Dependency-free: plain constants only.

struct FbtSkinPosStd {
  // Window.
  static constexpr int W_TOTAL = 607, H_TOTAL = 631;
  // Background bands and tiles.
  static constexpr int BS_H_TOP = 109, BS_H_MID = 249, BS_H_BTM = 273;
  // Each set of tiles has to fill its parent exactly. Here 236 + 371 = 607, the window width, and
  // the three band heights give 109 + 249 + 273 = 631, the window height.
  static constexpr int BS_W_TOP_LEFT = 236, BS_W_TOP_RIGHT = 371;
  // The two tiles of the top band's left column stack to the band height: 91 + 18 = 109. The pane
  // selector's row has y 91, which is the seam between them.
  static constexpr int BS_H_LOGO = 91, BS_H_BLANK = 18;
  static constexpr int BS_W_BTM_LEFT = 466, BS_W_BTM_RIGHT = 141;
  // 182 + 91 = 273, the bottom band's height. The keyboard tile therefore starts at 358 + 182 =
  // 540, while the keyboard control group starts at 530: the picture seam and the group edge are
  // ten pixels apart, and the two must not be taken for one another.
  static constexpr int BS_H_MAIN_EDIT = 182, BS_H_KBD = 91;
  // Control groups of the top band.
  static constexpr int CG_INFO_X = 0, CG_TEMPO_X = 236, CG_CONFIG_X = 330, CG_MASTER_X = 472, CG_TOP_Y = 0;
  // Below the top band, oscillator and effect states.
  static constexpr int CG_PANE_Y = 109;
  // The row of editors starts where the pane band ends, 109 + 249 = 358. The three origins leave
  // 186 pixels for the value editor, 134 for the LFO and 146 for the envelope, which ends at 466,
  // the left edge of the right column.
  static constexpr int CG_PARAM_Y = 358, CG_EDIT_X = 0, CG_LFO_X = 186, CG_ADSR_X = 320;
  // The MIDI group takes the 55 pixels between the editors and the keyboard group, from 475 to
  // 530, below an editor row that is 475 - 358 = 117 pixels high.
  static constexpr int CG_MIDI_X = 0, CG_MIDI_Y = 475;
  // The same corner as the right background tile: x is BS_W_BTM_LEFT, and y is the top band plus
  // the pane band. If one of those sizes changes, this origin has to change with it.
  static constexpr int CG_TESS_X = 466, CG_TESS_Y = 358;
  static constexpr int CG_KBD_X = 0, CG_KBD_Y = 530;
  // Pane items: oscillator pane.
  static constexpr int OSC_ITEM_X = 0, OSC_ITEM_Y = 109, OSC_ITEM_H = 120;
  // The columns of the oscillator pane start at 0, 254, 335 and 523, so they are 254, 81, 188 and
  // 84 pixels wide and together fill 607. Only the bus faders use MIX_X by name; the other rows of
  // these columns write 254, 335 and 523 as numbers and do not follow a change made here.
  static constexpr int MIX_NOISE_X = 254, MIX_X = 335, VCA_X = 523;
  // Effect pane: a margin, four bands, the global column.
  static constexpr int BAND_X = 15, BAND_W = 120, EFFECT_GLOB_X = 495;
  // Browser pane: main part and side part.
  static constexpr int BROWSER_L_X = 0, BROWSER_R_X = 466, BROWSER_Y = 109;
  // The main part reaches down to the keyboard group, 109 + 421 = 530, and so covers the area
  // where the editors sit in the other states. The side part stops at 109 + 249 = 358, because the
  // right column below it stays visible.
  static constexpr int BROWSER_L_H = 421, BROWSER_R_H = 249;
  // Keyboard: 56 keys from note 33, octaves of 86 pixels, in the keyboard group.
  static constexpr int KBD_X = CG_KBD_X + 56, KBD_Y = CG_KBD_Y + 15, KBD_W = 407, KBD_H = 77;
  // An octave has seven white keys, so 86 pixels give about 12.3 for each. Key edges have to be
  // worked out from the octave and rounded, since adding up a rounded key width would drift along
  // the keyboard. The white key height stays one pixel below KBD_H.
  static constexpr int OCTAVE_W = 86, WHITE_KEY_H = 76, BLACK_KEY_W = 8, BLACK_KEY_H = 49;
  // Subtracted from a key's place on the octave grid to get its x inside the keyboard. Note 33 is
  // 2 * 12 + 9, an A with five white keys before it in its octave: 2 * 86 + 5 * 86 / 7 = 172 + 61
  // = 233. The last of the 56 keys, note 88, ends near grid x 639, which is about 406 after the
  // subtraction and fits the width of 407.
  static constexpr int KEY_ORIGIN = 233; // octave-grid x of note 33
};

// Which backgrounds show a control.
enum FbtSkinStdPane : int {
  // Not a pane that can be shown: the background switcher ignores values outside 0..2. Global rows
  // may still lie inside the pane band, as the two meters at y 125 do, so each picture of that
  // band has to leave room for them.
  FbtSkinStdPane_GLOBAL = -1, // every state: top band, right column, keyboard strip
  FbtSkinStdPane_BROWSER = 0,
  FbtSkinStdPane_OSC = 1,
  FbtSkinStdPane_EFFECT = 2,
  // Also outside the switcher's range. It marks rows that belong to two panes at once, so that
  // they need not be listed twice. The browser covers the same area with its main part, so these
  // rows do not apply there.
  FbtSkinStdPane_EDIT = 3 // the parameter editors under the oscillator and effect panes
};

// The side on which a row's label stands. The value picks the basic place, and the row's two label
// offsets then shift the text from there. Rows store it as a plain int, which works without a cast
// because the enum is unscoped.
enum FbtSkinStdLabel : int {
  FbtSkinStdLabel_NONE = 0,
  FbtSkinStdLabel_ABOVE = 1,
  FbtSkinStdLabel_BELOW = 2,
  FbtSkinStdLabel_LEFT = 3,
  FbtSkinStdLabel_RIGHT = 4,
  // Used by the two pitch knobs in FBT_STD_OSC. They sit at x 38 in a panel that starts at x 3,
  // which leaves little width for a level word such as "MASTER".
  FbtSkinStdLabel_SIDE = 5 // turned a quarter, in the margin left of the control
};

// One placed control: its design, window position, for text boxes and views their frame size
// (0 otherwise), and a label at a side of it.
struct FbtSkinStdCtrl {
  // Names the kind of control, not one particular control: "kn_47" occurs in many rows, so a row
  // can't be found by this field alone. The fields are filled by position, so a new field belongs
  // at the end, with a default, or every row has to be rewritten.
  const char* _design;
  int _pane;
  int _x, _y;
  int _w, _h;
  const char* _label;
  int _label_at;
  // The defaults let a row stop after the label side. A row that needs only the vertical shift
  // still has to give the horizontal one: "KEY RATE" ends in 0, -4, whereas "FINE" ends in a
  // single 3 and keeps 0 for the vertical shift.
  int _label_dx = 0, _label_dy = 0; // moves the label clear of a lamp or a neighbour's label, or onto its row's line
};

// A panel behind a group of controls, with its title (none when empty).
struct FbtSkinStdPanel {
  // The four numbers after the pane are edges in window pixels, not a position and a size.
  // "OSCILLATOR 1" with 3, 113, 252, 228 is therefore 249 wide and 115 high.
  int _pane;
  int _l, _t, _r, _b;
  const char* _title;
};

// The thirteen rows of one oscillator, with n as 0 or 1. Each y is the place inside the item plus
// 120 * n plus the pane top of 109, so the text box lies at 12 + 109 = 121 for the first
// oscillator and at 241 for the second. The last row has no comma, since the place of use supplies
// it. A line comment must not be put between the rows: the backslash at its end would draw the
// next row into the comment.
#define FBT_STD_OSC(n)                                                                                                    \
  {"kn_37", FbtSkinStdPane_OSC, 38, 52 + 120 * (n) + 109, 0, 0, "MASTER", FbtSkinStdLabel_SIDE},                         \
  {"kn_48", FbtSkinStdPane_OSC, 67, 65 + 120 * (n) + 109, 0, 0, "FINE", FbtSkinStdLabel_ABOVE, 3},                       \
  {"kn_37", FbtSkinStdPane_OSC, 38, 96 + 120 * (n) + 109, 0, 0, "SLAVE", FbtSkinStdLabel_SIDE},                               \
  {"kn_48", FbtSkinStdPane_OSC, 67, 109 + 120 * (n) + 109, 0, 0, "FINE", FbtSkinStdLabel_ABOVE, 3},                           \
  {"kn_37", FbtSkinStdPane_OSC, 109, 96 + 120 * (n) + 109, 0, 0, "POS", FbtSkinStdLabel_ABOVE},                          \
  {"kn_37", FbtSkinStdPane_OSC, 163, 96 + 120 * (n) + 109, 0, 0, "SPEED", FbtSkinStdLabel_ABOVE},                        \
  {"kn_47", FbtSkinStdPane_OSC, 204, 57 + 120 * (n) + 109, 0, 0, "KEY RATE", FbtSkinStdLabel_ABOVE, 0, -4},                              \
  {"kn_47", FbtSkinStdPane_OSC, 204, 103 + 120 * (n) + 109, 0, 0, "KEY POS", FbtSkinStdLabel_ABOVE},                             \
  {"kn_47", FbtSkinStdPane_OSC, 235, 71 + 120 * (n) + 109, 0, 0, "AUTO", FbtSkinStdLabel_ABOVE, 0, -2},                              \
  {"ff_04", FbtSkinStdPane_OSC, 118, 45 + 120 * (n) + 109, 0, 0, "LOOP", FbtSkinStdLabel_ABOVE},                         \
  {"ff_04", FbtSkinStdPane_OSC, 168, 45 + 120 * (n) + 109, 0, 0, "SYNC", FbtSkinStdLabel_ABOVE},                         \
  {"tb", FbtSkinStdPane_OSC, 69, 12 + 120 * (n) + 109, 171, 12, "", FbtSkinStdLabel_NONE},                               \
  {"pl_02", FbtSkinStdPane_OSC, 244, 17 + 120 * (n) + 109, 0, 0, "", FbtSkinStdLabel_NONE}

// The four faders of one mix bus, seven pixels apart, where x0 is the first fader's offset from
// the mix column. For x0 = 21 they stand at 356, 363, 370 and 377. The y of 297 is already a
// window position, 109 + 188. Each bus also has a "vr_07" row nine pixels left of its first fader
// and a caption above it; these are written separately and have to move along with x0.
#define FBT_STD_MIX_BUS(x0)                                                                                        \
  {"fd_32", FbtSkinStdPane_OSC, FbtSkinPosStd::MIX_X + (x0), 297, 0, 0, "1", FbtSkinStdLabel_BELOW},                     \
  {"fd_32", FbtSkinStdPane_OSC, FbtSkinPosStd::MIX_X + (x0) + 7, 297, 0, 0, "2", FbtSkinStdLabel_BELOW},                 \
  {"fd_32", FbtSkinStdPane_OSC, FbtSkinPosStd::MIX_X + (x0) + 14, 297, 0, 0, "3", FbtSkinStdLabel_BELOW},                \
  {"fd_32", FbtSkinStdPane_OSC, FbtSkinPosStd::MIX_X + (x0) + 21, 297, 0, 0, "4", FbtSkinStdLabel_BELOW}

// The sixteen rows of one effect band, with b from 0 to 3. The x is the margin of 15, plus 120 for
// each band, plus the place inside the band: the "FREQ" knob of b = 2 lies at 15 + 240 + 19 = 274.
// Four bands end at 15 + 480 = 495, where the global column starts, so a wider band would run into
// it. Panels for the bands are listed by hand and do not follow this macro.
#define FBT_STD_BAND(b)                                                                                                   \
  {"vr_06", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 52, 109 + 228, 0, 0, "OUT", FbtSkinStdLabel_LEFT},                   \
  {"fd_34", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 50, 109 + 21, 0, 0, "DELAY", FbtSkinStdLabel_LEFT},                  \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 19, 109 + 101, 0, 0, "FREQ", FbtSkinStdLabel_ABOVE, 5},                 \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 57, 109 + 101, 0, 0, "RESO", FbtSkinStdLabel_ABOVE},                 \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 94, 109 + 101, 0, 0, "", FbtSkinStdLabel_NONE},                  \
  {"sw_34", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 7, 109 + 39, 0, 0, "", FbtSkinStdLabel_NONE},                        \
  {"sw_36", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 7, 109 + 54, 0, 0, "", FbtSkinStdLabel_NONE},                        \
  {"sw_35", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 60, 109 + 54, 0, 0, "", FbtSkinStdLabel_NONE},                       \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 19, 109 + 152, 0, 0, "DRIVE", FbtSkinStdLabel_ABOVE},                \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 57, 109 + 152, 0, 0, "TYPE", FbtSkinStdLabel_ABOVE},                 \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 94, 109 + 152, 0, 0, "DENS", FbtSkinStdLabel_ABOVE},                 \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 19, 109 + 203, 0, 0, "MIX", FbtSkinStdLabel_ABOVE},                  \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 57, 109 + 203, 0, 0, "PAN", FbtSkinStdLabel_ABOVE},                  \
  {"kn_47", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 94, 109 + 203, 0, 0, "GAIN", FbtSkinStdLabel_ABOVE},                 \
  {"ff_18", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 100, 109 + 24, 0, 0, "", FbtSkinStdLabel_NONE},                      \
  {"ff_18", FbtSkinStdPane_EFFECT, 15 + 120 * (b) + 9, 109 + 82, 0, 0, "", FbtSkinStdLabel_NONE}

// Sums in the rows are written as group origin plus place in the group: the "MODE" knob at 466 +
// 69, 358 + 149 lies at 535, 507. Where the origin is 0 it is left out, as in the x of the
// browser's tree. Global rows stand at both the start and the end of the table, so one pane's rows
// need not be adjacent. No closing row marks the end; the length comes from the array type. Only
// the bus faders and the keyboard row take their place from named constants.
inline constexpr FbtSkinStdCtrl FBT_SKIN_STD_CTRLS[] = {
  // Information group: pane selector along the bottom of the logo.
  {"sw_32", FbtSkinStdPane_GLOBAL, 0, 91, 0, 0, "", FbtSkinStdLabel_NONE},
  // Tempo group.
  {"pb_108", FbtSkinStdPane_GLOBAL, 262, 17, 0, 0, "", FbtSkinStdLabel_NONE},
  {"ff_04", FbtSkinStdPane_GLOBAL, 268, 48, 0, 0, "BEAT", FbtSkinStdLabel_BELOW},
  {"ff_04", FbtSkinStdPane_GLOBAL, 314, 48, 0, 0, "NOTE", FbtSkinStdLabel_BELOW},
  {"tb", FbtSkinStdPane_GLOBAL, 242, 80, 50, 10, "BPM", FbtSkinStdLabel_BELOW},
  {"sp_07", FbtSkinStdPane_GLOBAL, 321, 83, 0, 0, "", FbtSkinStdLabel_NONE},
  // Configuration group.
  {"pb_157", FbtSkinStdPane_GLOBAL, 364, 10, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_47", FbtSkinStdPane_GLOBAL, 429, 31, 0, 0, "GLIDE", FbtSkinStdLabel_ABOVE},
  {"sw_06", FbtSkinStdPane_GLOBAL, 451, 53, 0, 0, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_GLOBAL, 338, 59, 35, 10, "CHANNEL", FbtSkinStdLabel_ABOVE},
  {"sp_07", FbtSkinStdPane_GLOBAL, 387, 62, 0, 0, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_GLOBAL, 338, 87, 35, 10, "VOICES", FbtSkinStdLabel_ABOVE},
  {"sp_07", FbtSkinStdPane_GLOBAL, 387, 89, 0, 0, "", FbtSkinStdLabel_NONE},
  // Master group; the needle meters reach down into the pane band.
  {"kn_37", FbtSkinStdPane_GLOBAL, 508, 40, 0, 0, "VOLUME", FbtSkinStdLabel_ABOVE, -5},
  {"kn_37", FbtSkinStdPane_GLOBAL, 568, 40, 0, 0, "LIMIT", FbtSkinStdLabel_ABOVE, 3},
  {"ff_18", FbtSkinStdPane_GLOBAL, 537, 85, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vn_07", FbtSkinStdPane_GLOBAL, 501, 125, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vn_08", FbtSkinStdPane_GLOBAL, 574, 125, 0, 0, "", FbtSkinStdLabel_NONE},
  // Oscillator pane: the two oscillators, sub and noise, the mix, filter and VCA.
  FBT_STD_OSC(0),
  FBT_STD_OSC(1),
  {"kn_37", FbtSkinStdPane_OSC, 254 + 27, 109 + 28, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_48", FbtSkinStdPane_OSC, 254 + 56, 109 + 43, 0, 0, "FINE", FbtSkinStdLabel_ABOVE, 5},
  {"sw_33", FbtSkinStdPane_OSC, 254 + 19, 109 + 59, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_47", FbtSkinStdPane_OSC, 254 + 23, 109 + 104, 0, 0, "BRIGHT", FbtSkinStdLabel_ABOVE},
  {"ff_04", FbtSkinStdPane_OSC, 254 + 58, 109 + 138, 0, 0, "ST", FbtSkinStdLabel_RIGHT},
  {"kn_37", FbtSkinStdPane_OSC, 254 + 46, 109 + 176, 0, 0, "NOISE", FbtSkinStdLabel_ABOVE},
  {"kn_47", FbtSkinStdPane_OSC, 254 + 23, 109 + 225, 0, 0, "COLOR", FbtSkinStdLabel_RIGHT},
  FBT_STD_MIX_BUS(21),
  FBT_STD_MIX_BUS(66),
  FBT_STD_MIX_BUS(111),
  FBT_STD_MIX_BUS(157),
  {"fd_33", FbtSkinStdPane_OSC, 335 + 77, 109 + 60, 0, 0, "SPREAD", FbtSkinStdLabel_ABOVE},
  {"fd_33", FbtSkinStdPane_OSC, 335 + 77, 109 + 93, 0, 0, "BALANCE", FbtSkinStdLabel_ABOVE},
  {"fd_33", FbtSkinStdPane_OSC, 335 + 144, 109 + 71, 0, 0, "NOISE", FbtSkinStdLabel_ABOVE},
  {"kn_48", FbtSkinStdPane_OSC, 335 + 33, 109 + 82, 0, 0, "SUB", FbtSkinStdLabel_ABOVE, 0, -5},
  {"pl_04", FbtSkinStdPane_OSC, 335 + 108, 109 + 97, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vr_07", FbtSkinStdPane_OSC, 335 + 12, 109 + 217, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vr_07", FbtSkinStdPane_OSC, 335 + 57, 109 + 217, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vr_07", FbtSkinStdPane_OSC, 335 + 102, 109 + 217, 0, 0, "", FbtSkinStdLabel_NONE},
  {"vr_07", FbtSkinStdPane_OSC, 335 + 148, 109 + 217, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_37", FbtSkinStdPane_OSC, 523 + 35, 109 + 39, 0, 0, "VCA", FbtSkinStdLabel_ABOVE},
  {"kn_37", FbtSkinStdPane_OSC, 523 + 35, 109 + 114, 0, 0, "CUTOFF", FbtSkinStdLabel_ABOVE},
  {"kn_37", FbtSkinStdPane_OSC, 523 + 35, 109 + 174, 0, 0, "RESO", FbtSkinStdLabel_ABOVE},
  {"sw_33", FbtSkinStdPane_OSC, 523 + 13, 109 + 217, 0, 0, "", FbtSkinStdLabel_NONE},
  // Effect pane: four bands, the links and the band routing.
  FBT_STD_BAND(0),
  FBT_STD_BAND(1),
  FBT_STD_BAND(2),
  FBT_STD_BAND(3),
  {"ff_18", FbtSkinStdPane_EFFECT, 495 + 12, 109 + 14, 0, 0, "", FbtSkinStdLabel_NONE},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 38, 109 + 13, 0, 0, "DELAY LINK", FbtSkinStdLabel_RIGHT},
  {"ff_18", FbtSkinStdPane_EFFECT, 495 + 12, 109 + 34, 0, 0, "CUTOFF LINK", FbtSkinStdLabel_RIGHT},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 12, 109 + 55, 0, 0, "ON", FbtSkinStdLabel_RIGHT},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 12, 109 + 74, 0, 0, "MODE", FbtSkinStdLabel_RIGHT},
  {"kn_47", FbtSkinStdPane_EFFECT, 495 + 72, 109 + 69, 0, 0, "AMOUNT", FbtSkinStdLabel_ABOVE},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 20, 109 + 112, 0, 0, "1-2", FbtSkinStdLabel_ABOVE},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 48, 109 + 112, 0, 0, "ALL", FbtSkinStdLabel_ABOVE},
  {"ff_04", FbtSkinStdPane_EFFECT, 495 + 77, 109 + 112, 0, 0, "3-4", FbtSkinStdLabel_ABOVE},
  {"sw_38", FbtSkinStdPane_EFFECT, 495 + 3, 109 + 136, 0, 0, "", FbtSkinStdLabel_NONE},
  // Browser pane: main part with the tree, side part with filters and the preset's texts.
  {"tb", FbtSkinStdPane_BROWSER, 97, 109 + 12, 296, 10, "ROOT", FbtSkinStdLabel_LEFT},
  {"tv_01", FbtSkinStdPane_BROWSER, 5, 109 + 27, 413, 364, "", FbtSkinStdLabel_NONE},
  {"sb_01", FbtSkinStdPane_BROWSER, 419, 109, 16, 391, "", FbtSkinStdLabel_NONE},
  {"pb_144", FbtSkinStdPane_BROWSER, 400, 109 + 17, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_145", FbtSkinStdPane_BROWSER, 453, 109 + 27, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_146", FbtSkinStdPane_BROWSER, 453, 109 + 67, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_147", FbtSkinStdPane_BROWSER, 453, 109 + 121, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_158", FbtSkinStdPane_BROWSER, 453, 109 + 160, 0, 0, "", FbtSkinStdLabel_NONE},
  {"ff_04", FbtSkinStdPane_BROWSER, 466 + 11, 109 + 31, 0, 0, "SYNTH", FbtSkinStdLabel_RIGHT},
  {"ff_04", FbtSkinStdPane_BROWSER, 466 + 11, 109 + 48, 0, 0, "SAMPLE", FbtSkinStdLabel_RIGHT},
  {"ff_04", FbtSkinStdPane_BROWSER, 466 + 11, 109 + 65, 0, 0, "FILTER", FbtSkinStdLabel_RIGHT},
  {"ff_04", FbtSkinStdPane_BROWSER, 466 + 11, 109 + 82, 0, 0, "MIDI", FbtSkinStdLabel_RIGHT},
  {"tb", FbtSkinStdPane_BROWSER, 466 + 6, 109 + 109, 120, 10, "NAME", FbtSkinStdLabel_ABOVE},
  {"tb", FbtSkinStdPane_BROWSER, 466 + 6, 109 + 133, 120, 10, "AUTHOR", FbtSkinStdLabel_ABOVE},
  {"tb", FbtSkinStdPane_BROWSER, 466 + 6, 109 + 159, 120, 80, "NOTES", FbtSkinStdLabel_ABOVE},
  // Parameter editors: value with its scope, LFO, envelope; MIDI modulation below.
  {"os_03", FbtSkinStdPane_EDIT, 16, 358 + 14, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_103", FbtSkinStdPane_EDIT, 143, 358 + 24, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_105", FbtSkinStdPane_EDIT, 143, 358 + 42, 0, 0, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 17, 358 + 83, 165, 13, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 17, 358 + 96, 90, 13, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 107, 358 + 96, 75, 13, "", FbtSkinStdLabel_NONE},
  {"os_03", FbtSkinStdPane_EDIT, 186 + 15, 358 + 14, 0, 0, "", FbtSkinStdLabel_NONE},
  {"sw_42", FbtSkinStdPane_EDIT, 186 + 110, 358 + 70, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_49", FbtSkinStdPane_EDIT, 186 + 14, 358 + 104, 0, 0, "AMP", FbtSkinStdLabel_RIGHT, 0, 6},
  {"kn_49", FbtSkinStdPane_EDIT, 186 + 32, 358 + 77, 0, 0, "RATE", FbtSkinStdLabel_BELOW, 5, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 186 + 56, 358 + 77, 0, 0, "SYNC", FbtSkinStdLabel_BELOW, 4, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 186 + 80, 358 + 77, 0, 0, "S&H", FbtSkinStdLabel_BELOW, 1, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 186 + 104, 358 + 77, 0, 0, "SMTH", FbtSkinStdLabel_BELOW, 1, -4},
  {"tb", FbtSkinStdPane_EDIT, 186 + 16, 358 + 53, 118, 12, "", FbtSkinStdLabel_NONE},
  {"os_03", FbtSkinStdPane_EDIT, 320 + 17, 358 + 15, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 30, 358 + 77, 0, 0, "A", FbtSkinStdLabel_BELOW, 3, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 53, 358 + 77, 0, 0, "D", FbtSkinStdLabel_BELOW, 0, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 76, 358 + 77, 0, 0, "S", FbtSkinStdLabel_BELOW, 0, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 109, 358 + 77, 0, 0, "HOLD", FbtSkinStdLabel_BELOW, 6, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 129, 358 + 77, 0, 0, "R", FbtSkinStdLabel_BELOW, 3, -4},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 17, 358 + 104, 0, 0, "AMT", FbtSkinStdLabel_RIGHT, 0, 6},
  {"kn_49", FbtSkinStdPane_EDIT, 320 + 91, 358 + 104, 0, 0, "VEL", FbtSkinStdLabel_RIGHT, 0, 6},
  {"tb", FbtSkinStdPane_EDIT, 320 + 17, 358 + 53, 117, 12, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 54, 475 + 5, 242, 15, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 54, 475 + 27, 106, 10, "", FbtSkinStdLabel_NONE},
  {"pb_106", FbtSkinStdPane_EDIT, 49, 475 + 38, 0, 0, "SRC", FbtSkinStdLabel_LEFT},
  {"pl_03", FbtSkinStdPane_EDIT, 195, 475 + 23, 0, 0, "", FbtSkinStdLabel_NONE},
  {"sp_07", FbtSkinStdPane_EDIT, 188, 475 + 47, 0, 0, "CURVE", FbtSkinStdLabel_LEFT, 0, -2},
  {"tb", FbtSkinStdPane_EDIT, 257, 475 + 41, 32, 12, "SENS", FbtSkinStdLabel_ABOVE, 0, -1},
  {"fd_32", FbtSkinStdPane_EDIT, 298, 475 + 26, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_106", FbtSkinStdPane_EDIT, 293, 475 + 4, 0, 0, "", FbtSkinStdLabel_NONE},
  {"ff_04", FbtSkinStdPane_EDIT, 318, 475 + 9, 0, 0, "USED", FbtSkinStdLabel_RIGHT},
  {"pb_106", FbtSkinStdPane_EDIT, 319, 475 + 37, 0, 0, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_EDIT, 343, 475 + 40, 119, 13, "PRESET", FbtSkinStdLabel_ABOVE},
  // Right column: preset memory and buttons, Tess mode section.
  {"tb", FbtSkinStdPane_GLOBAL, 466 + 11, 358 + 20, 112, 10, "", FbtSkinStdLabel_NONE},
  {"pb_106", FbtSkinStdPane_GLOBAL, 466 + 10, 358 + 30, 0, 0, "", FbtSkinStdLabel_NONE},
  {"ff_47", FbtSkinStdPane_GLOBAL, 466 + 63, 358 + 37, 0, 0, "", FbtSkinStdLabel_NONE},
  {"pb_131", FbtSkinStdPane_GLOBAL, 466 + 54, 358 + 52, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kn_01f", FbtSkinStdPane_GLOBAL, 466 + 69, 358 + 149, 0, 0, "MODE", FbtSkinStdLabel_BELOW},
  {"tb", FbtSkinStdPane_GLOBAL, 466 + 10, 358 + 201, 122, 12, "", FbtSkinStdLabel_NONE},
  {"kn_47", FbtSkinStdPane_GLOBAL, 466 + 35, 358 + 236, 0, 0, "OCTAVE", FbtSkinStdLabel_ABOVE},
  {"kn_47", FbtSkinStdPane_GLOBAL, 466 + 100, 358 + 236, 0, 0, "TIME", FbtSkinStdLabel_ABOVE},
  {"tb", FbtSkinStdPane_GLOBAL, 466 + 21, 358 + 253, 30, 12, "", FbtSkinStdLabel_NONE},
  {"tb", FbtSkinStdPane_GLOBAL, 466 + 68, 358 + 253, 66, 12, "", FbtSkinStdLabel_NONE},
  // Keyboard strip: wheels, hold, bend range, keys.
  {"fc_01", FbtSkinStdPane_GLOBAL, 8, 530 + 19, 0, 0, "PB", FbtSkinStdLabel_ABOVE, 0, -2},
  {"fc_01", FbtSkinStdPane_GLOBAL, 26, 530 + 19, 0, 0, "MOD", FbtSkinStdLabel_ABOVE, -1, -2},
  {"ff_48", FbtSkinStdPane_GLOBAL, 43, 530 + 15, 0, 0, "HOLD", FbtSkinStdLabel_ABOVE, 3, 0},
  {"sw_39", FbtSkinStdPane_GLOBAL, 43, 530 + 50, 0, 0, "", FbtSkinStdLabel_NONE},
  {"kbd", FbtSkinStdPane_GLOBAL, FbtSkinPosStd::KBD_X, FbtSkinPosStd::KBD_Y, FbtSkinPosStd::KBD_W, FbtSkinPosStd::KBD_H, "",
   FbtSkinStdLabel_NONE},
};

#undef FBT_STD_OSC
#undef FBT_STD_MIX_BUS
#undef FBT_STD_BAND

// Panels stay a few pixels inside their area so that a gap shows between neighbours. An effect
// band's panel runs from 15 + 120 * b + 2 to two pixels before the next band, which gives 17 to
// 133 for the first and 137 to 253 for the second. In the pane band, 113 and 354 are four pixels
// inside 109 and 358. The "LFO" panel, from 188 to 463, spans the envelope group as well, whose
// heading comes from the caption table.
inline constexpr FbtSkinStdPanel FBT_SKIN_STD_PANELS[] = {
  // Top band.
  {FbtSkinStdPane_GLOBAL, 240, 4, 326, 104, "TEMPO"},
  {FbtSkinStdPane_GLOBAL, 332, 4, 470, 104, "VOICE"},
  // Oscillator pane.
  {FbtSkinStdPane_OSC, 3, 113, 252, 228, "OSCILLATOR 1"},
  {FbtSkinStdPane_OSC, 3, 233, 252, 354, "OSCILLATOR 2"},
  {FbtSkinStdPane_OSC, 256, 113, 333, 236, ""},
  {FbtSkinStdPane_OSC, 256, 240, 333, 354, ""},
  {FbtSkinStdPane_OSC, 337, 113, 520, 354, "MIX"},
  {FbtSkinStdPane_OSC, 524, 113, 603, 354, ""},
  // Effect pane.
  {FbtSkinStdPane_EFFECT, 17, 113, 133, 354, "BAND 1"},
  {FbtSkinStdPane_EFFECT, 137, 113, 253, 354, "BAND 2"},
  {FbtSkinStdPane_EFFECT, 257, 113, 373, 354, "BAND 3"},
  {FbtSkinStdPane_EFFECT, 377, 113, 493, 354, "BAND 4"},
  {FbtSkinStdPane_EFFECT, 497, 113, 603, 354, ""},
  // Browser pane.
  {FbtSkinStdPane_BROWSER, 3, 112, 440, 532, ""},
  {FbtSkinStdPane_BROWSER, 469, 122, 603, 354, "FILTER"},
  // Parameter editors.
  {FbtSkinStdPane_EDIT, 3, 362, 184, 473, "PARAMETER"},
  {FbtSkinStdPane_EDIT, 188, 362, 463, 473, "LFO"},
  {FbtSkinStdPane_EDIT, 3, 477, 463, 534, "MIDI"},
  // Right column.
  {FbtSkinStdPane_GLOBAL, 469, 362, 603, 458, "PRESETS"},
  {FbtSkinStdPane_GLOBAL, 469, 462, 603, 627, "TESS"},
};

// Texts of the backgrounds that name a group of controls rather than one: a section's second
// title, the heading of a column, the name of a bus.
struct FbtSkinStdCaption {
  // Takes the same pane values as the controls and panels, so one test selects the rows of all
  // three tables for a background.
  int _pane;
  int _x, _y; // the text's top and centre
  const char* _text;
  bool _title;
};

// The two rows marked as titles name groups that have no panel of their own: "MASTER" in the top
// band, and "ENVELOPE" inside the panel titled "LFO". The bus names are centred over their faders:
// the first bus covers fader positions 356 to 377, so its caption is at 356 + 10, and its y of 282
// is 15 above the faders. The two "PITCH" rows are 120 apart, like the oscillators they belong to.
inline constexpr FbtSkinStdCaption FBT_SKIN_STD_CAPTIONS[] = {
  {FbtSkinStdPane_GLOBAL, 538, 3, "MASTER", true},
  {FbtSkinStdPane_EDIT, 356, 361, "ENVELOPE", true},
  {FbtSkinStdPane_OSC, 38, 109 + 22, "PITCH", false},
  {FbtSkinStdPane_OSC, 38, 229 + 22, "PITCH", false},
  {FbtSkinStdPane_OSC, 318, 109 + 7, "SUB", false},
  {FbtSkinStdPane_OSC, 356 + 10, 282, "RM", false},
  {FbtSkinStdPane_OSC, 401 + 10, 282, "SUB", false},
  {FbtSkinStdPane_OSC, 446 + 10, 282, "OSC 1", false},
  {FbtSkinStdPane_OSC, 492 + 10, 282, "OSC 2", false},
};
