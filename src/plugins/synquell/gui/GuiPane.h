#pragma once
// Pane manager: the preset browser (0), oscillator (1) and effect (2) panes, one at a time in
// the window's pane area, with the pane background picture; the window's notifications reach
// every pane part, shown or not.

#include <GuiPaneBrowser.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>
#include <GuiPart.h>
#include <PaneMgrInterface.h>

namespace direzi {
class BackgroundItem;
class CtrlGroupSplit;
}  // namespace direzi

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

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
  void notify_param_modulated(bool) {}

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
  direzi::CtrlGroupSplit& use_pane_host();

  GuiPaneLayout _layout;
  GuiPaneEffect _pane_effect;
  GuiPaneOsc _pane_osc;
  GuiPaneBrowser _pane_browser;
  PaneMgrBkgItemPic _bkg_item_pic;
  int _cur_pane = -1;
};
