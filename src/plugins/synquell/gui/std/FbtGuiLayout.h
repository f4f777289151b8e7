#pragma once
// The standard edition's window layout: the background tree of 607 x 631 (a top band, the pane
// band, a bottom band) with its seven pictures, and the fixed part of the control-group tree
// whose leaves the sections fill. Some control splits stay empty: the pane manager fills them
// on every pane switch. Also the background switcher, which changes the pictures of the pane
// band and of the modulation-editor area with the shown pane and the selected parameter's
// modulation state.

#include <GuiPart.h>
#include <PaneMgrInterface.h>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"

namespace rezi {
class GraphRscMixin;
}  // namespace rezi

class FbtGuiLayout : public GuiPart {
public:
  static constexpr int NBR_BKS = 6;
  static constexpr int NBR_BKI = 7;
  static constexpr int NBR_CGS = 15;
  static constexpr int NBR_CGI = 10;

  // Background items and their pictures.
  static constexpr int BKI_LOGO = 0;        // "bkg_41", top band, left
  static constexpr int BKI_BLANK = 1;       // "bkg_43", under the logo
  static constexpr int BKI_TOP_RIGHT = 2;   // "bkg_42"
  static constexpr int BKI_PANE = 3;        // "bkg_44_*", the pane band
  static constexpr int BKI_MOD_EDIT = 4;    // "bkg_46_*", the modulation editors
  static constexpr int BKI_KBD = 5;         // "bkg_47", the keyboard strip
  static constexpr int BKI_RIGHT = 6;       // "bkg_45", the right column
  // Background splits: 0 root, 1 top band, 2 its left column, 3 pane band, 4 bottom band, 5 its
  // left column.
  static constexpr int BKS_ROOT = 0;

  // Control splits.
  static constexpr int CGS_ROOT = 0;
  static constexpr int CGS_TOP = 1;              // items 0..3
  static constexpr int CGS_BODY = 2;             // filled at run time with split 3 or 8
  static constexpr int CGS_BODY_OSC_EFFECT = 3;  // split 4 over split 5
  static constexpr int CGS_PANE = 4;             // run time: the oscillator or effect pane
  static constexpr int CGS_LOWER = 5;            // split 6 beside split 7
  static constexpr int CGS_LOWER_LEFT = 6;       // run time: splits 11 and 14
  static constexpr int CGS_LOWER_RIGHT = 7;      // run time: split 13
  static constexpr int CGS_BODY_BROWSER = 8;     // split 9 beside split 10
  static constexpr int CGS_BROWSER_LEFT = 9;     // run time: browser main part and split 14
  static constexpr int CGS_BROWSER_RIGHT = 10;   // run time: browser side part and split 13
  static constexpr int CGS_EDITORS = 11;         // split 12 over item 7
  static constexpr int CGS_PARAM_EDITORS = 12;   // items 4, 5, 6
  static constexpr int CGS_RIGHT_COLUMN = 13;    // item 8
  static constexpr int CGS_KBD = 14;             // item 9
  // Control items.
  static constexpr int CGI_INFO = 0;
  static constexpr int CGI_TEMPO = 1;
  static constexpr int CGI_CONFIG = 2;
  static constexpr int CGI_MASTER = 3;
  static constexpr int CGI_PARAM_EDIT = 4;
  static constexpr int CGI_PARAM_LFO = 5;
  static constexpr int CGI_PARAM_ADSR = 6;
  static constexpr int CGI_PARAM_MIDI = 7;
  static constexpr int CGI_TESSALY = 8;
  static constexpr int CGI_KBD = 9;

  // Stores the window object and takes its pictures. Returns 0.
  int init(FBTessalyGui& gui);
  // The pictures of any table (the window object's init passes its own).
  void set_rsc(rezi::GraphRscMixin& rsc) { _rsc_ptr = &rsc; }
  // Sets the seven background pictures and builds both trees; 0, or -1 (nothing built) without
  // a picture table.
  int build();

  // No range check: callers pass indices below the counts above.
  direzi::BackgroundSplit& use_bks(int index) { return _bks[index]; }
  direzi::BackgroundItem& use_bki(int index) { return _bki[index]; }
  direzi::CtrlGroupSplit& use_cgs(int index) { return _cgs[index]; }
  direzi::CtrlGroupItem& use_cgi(int index) { return _cgi[index]; }

private:
  direzi::BackgroundSplit _bks[NBR_BKS];
  direzi::BackgroundItem _bki[NBR_BKI];
  direzi::CtrlGroupSplit _cgs[NBR_CGS];
  direzi::CtrlGroupItem _cgi[NBR_CGI];
  rezi::GraphRscMixin* _rsc_ptr = nullptr;
};

// Changes the pictures of background items 3 (pane band) and 4 (modulation editors) of the
// window layout: pair p while pane p is shown (0 browser, 1 oscillators, 2 effect); under the
// oscillator and effect panes the lower picture tells whether the selected parameter is
// modulated ("bkg_46_1") or not ("bkg_46_2"). A call that changes nothing repaints nothing.
class PaneMgrBkgItemPic : public GuiPart, public PaneMgrInterface {
public:
  static constexpr int NBR_PANE = 3;

  // Stores the window object and takes its pictures and the two items of its layout.
  void init(FBTessalyGui& gui);
  // The same from any picture table and layout (the window object's init passes its own).
  void init(rezi::GraphRscMixin& rsc, FbtGuiLayout& layout);
  // Looks up the six pictures by name.
  void build();

  int get_nbr_pane() const override { return NBR_PANE; }
  // The current pane, or a pane outside 0..2, changes nothing.
  void show_pane(int pane) override;
  // Shows the current pane's pair; nothing before a pane was shown.
  void update();
  // Stores the flag and the lower pictures of panes 1 and 2, then shows the current pair (none
  // before a pane was shown). The stored flag changes nothing.
  void show_mod_bkg(bool modulated);

  int get_cur_pane() const { return _cur_pane; }
  bool is_modulated() const { return _mod_flag; }
  // Picture indices of pane p's pair, -1 before build or outside 0..2.
  int get_upper_pic_index(int pane) const { return is_pane(pane) ? _upper_arr[pane] : -1; }
  int get_lower_pic_index(int pane) const { return is_pane(pane) ? _lower_arr[pane] : -1; }

private:
  static bool is_pane(int pane) { return pane >= 0 && pane < NBR_PANE; }
  void set_mod_pics();

  int _upper_arr[NBR_PANE] = {-1, -1, -1};
  int _lower_arr[NBR_PANE] = {-1, -1, -1};
  int _mod_pic_arr[2] = {-1, -1};  // "bkg_46_2" plain, "bkg_46_1" modulated
  rezi::GraphRscMixin* _rsc_ptr = nullptr;
  direzi::BackgroundItem* _upper_ptr = nullptr;
  direzi::BackgroundItem* _lower_ptr = nullptr;
  bool _mod_flag = false;
  int _cur_pane = -1;
};
