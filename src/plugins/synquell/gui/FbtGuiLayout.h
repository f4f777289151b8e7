#pragma once
// The window-level layout: the background tree with its three pictures and the control-group
// tree whose leaves the sections fill; control-group split 3 is the pane area.

#include "GuiPart.h"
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
