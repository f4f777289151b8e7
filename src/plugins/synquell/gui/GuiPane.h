#pragma once
// Pane manager: the preset browser (0), the oscillators (1) and the effect (2), one at a time. A
// switch takes the shown pane's sub-trees out of the window's control-group tree and hangs the
// new pane's in, where the edition's window layout has its places (GuiPaneTrees.cpp); the
// background switcher (FbtGuiLayout.h) follows the pane and, in the standard edition, the selected
// parameter's modulation state. The window's notifications reach every pane part, shown or not.

#include <FbtGuiLayout.h>
#include <GuiPaneBrowser.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>
#include <GuiPart.h>
#include <PaneMgrInterface.h>

namespace direzi {
class CtrlGroupSplit;
}  // namespace direzi

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiPane : public GuiPart, public PaneMgrInterface {
public:
  enum Pane { Pane_BROWSER = 0, Pane_OSC, Pane_EFFECT, Pane_NBR_ELT };

  // Results: 0, or the first non-zero result of a part (the other parts still run).
  int init(FBTessalyGui& gui);
  // Builds the layout and the panes, then shows the first pane whatever they returned.
  int build();
  void restore() {}

  int get_nbr_pane() const override { return Pane_NBR_ELT; }
  // A pane outside 0..2, or the one already shown, changes nothing.
  void show_pane(int pane) override;
  int get_cur_pane() const { return _cur_pane; }

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_delay_link(bool flag);
  void notify_freq_link(bool flag);
  void notify_band_path_changed();
  void set_ui_level_expert(bool flag);
  void notify_param_modulated(bool flag) { _bkg_item_pic.show_mod_bkg(flag); }

  GuiPaneLayout& use_pane_layout() { return _layout; }
  GuiPaneEffect& use_pane_effect() { return _pane_effect; }
  GuiPaneOsc& use_pane_osc() { return _pane_osc; }
  GuiPaneBrowser& use_pane_browser() { return _pane_browser; }
  PaneMgrBkgItemPic& use_bkg_item_pic() { return _bkg_item_pic; }

private:
  void do_show_pane(int pane);
  void do_hide_pane(int pane);
  void connect_tree_browser();
  void connect_tree_osc();
  void connect_tree_effect();
  void disconnect_trees();
  static void empty_tree(direzi::CtrlGroupSplit& split);
  direzi::CtrlGroupSplit& use_win_cgs(int index);

  GuiPaneLayout _layout;
  GuiPaneEffect _pane_effect;
  GuiPaneOsc _pane_osc;
  GuiPaneBrowser _pane_browser;
  PaneMgrBkgItemPic _bkg_item_pic;
  int _cur_pane = -1;
};
