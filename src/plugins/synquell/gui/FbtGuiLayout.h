#pragma once
// The window-level layout: the background tree with its three pictures and the control-group
// tree whose leaves the sections fill; control-group split 3 is the pane area.

#include <GuiPart.h>
#include <PaneMgrInterface.h>
#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"

class FbtGuiLayout : public GuiPart {
public:
  static constexpr int NBR_BKS = 2;
  static constexpr int NBR_BKI = 3;
  static constexpr int NBR_CGS = 5;
  static constexpr int NBR_CGI = 5;
  // Group items: 0 keyboard left, 1 left column, 2 top strip, 3 parameter editor, 4 MIDI part.
  static constexpr int CGI_KBD_LEFT = 0;
  static constexpr int CGI_GLOBAL = 1;
  static constexpr int CGI_KBD_RIGHT = 2;
  static constexpr int CGI_PARAM_EDIT = 3;
  static constexpr int CGI_PARAM_MIDI = 4;
  // The LFO and envelope editors share the parameter editor's group.
  static constexpr int CGI_PARAM_LFO = CGI_PARAM_EDIT;
  static constexpr int CGI_PARAM_ADSR = CGI_PARAM_EDIT;
  // Control-group split 3: the pane area; split 4: the strip above the oscillator and effect panes.
  static constexpr int CGS_PANE_AREA = 3;
  static constexpr int CGS_PARAM_STRIP = 4;

  int init(FBTessalyGui& gui);
  // Needs the window's pictures.
  int build();

  direzi::BackgroundSplit& use_bks(int index) { return _bks[index]; }
  direzi::BackgroundItem& use_bki(int index) { return _bki[index]; }
  direzi::CtrlGroupSplit& use_cgs(int index) { return _cgs[index]; }
  direzi::CtrlGroupItem& use_cgi(int index) { return _cgi[index]; }

private:
  direzi::BackgroundSplit _bks[NBR_BKS];
  direzi::BackgroundItem _bki[NBR_BKI];
  direzi::CtrlGroupSplit _cgs[NBR_CGS];
  direzi::CtrlGroupItem _cgi[NBR_CGI];
};

// Changes the picture of the pane background item with the shown pane.
class PaneMgrBkgItemPic : public GuiPart, public PaneMgrInterface {
public:
  static constexpr int NBR_PANE = 3;

  void init(FBTessalyGui& gui);
  void build();
  int get_nbr_pane() const override { return NBR_PANE; }
  // A pane outside 0..2 is ignored.
  void show_pane(int pane) override;
  void update();
  void show_mod_bkg(bool) {}
  int get_cur_pane() const { return _cur_pane; }

private:
  int _pic_index_arr[NBR_PANE] = {-1, -1, -1};
  direzi::BackgroundItem* _bkg_item_ptr = nullptr;
  int _cur_pane = -1;
};
