#pragma once
// The band controls' small mechanisms: the fading of the knobs that a band's type does not use,
// the ordering of the three split frequencies while the user moves one of them, and the bundle
// that keeps a knob with its side-click selector, listener and parameter editor.

#include <cstdint>
#include <memory>
#include <vector>

#include "direzi/CtrlGroupItem.h"
#include "direzi/PotInterface.h"
#include "grindace/gui/GuiConstants.h"
#include "grindace/gui/GuiSetup.h"
#include "grindace/gui/RcMgr.h"
#include "rezi/ListenerBase.h"

// A control whose transparency can be set.
class AlphaCtrlInterface {
public:
  virtual ~AlphaCtrlInterface() = default;
  virtual void set_transparency(float transparency) = 0;
  virtual void refresh_display() = 0;
};

template <class C>
class AlphaCtrlWrapper : public AlphaCtrlInterface {
public:
  explicit AlphaCtrlWrapper(C& ctrl) : _ctrl_ptr(&ctrl) {}
  void set_transparency(float transparency) override { _ctrl_ptr->set_transparency(transparency); }
  void refresh_display() override { _ctrl_ptr->refresh_display(); }

private:
  C* _ctrl_ptr;
};

// Fades the flagged knobs of a band (transparency 0.25) and shows the others normally.
class DistoAlphaMgr {
public:
  enum CtrlOffset : int { CtrlOffset_GAIN = 0, CtrlOffset_BIAS, CtrlOffset_ALT, CtrlOffset_NBR_ELT };
  static constexpr float FADED = 0.25f;

  DistoAlphaMgr() = default;
  virtual ~DistoAlphaMgr() = default;
  DistoAlphaMgr(const DistoAlphaMgr&) = delete;
  DistoAlphaMgr& operator=(const DistoAlphaMgr&) = delete;

  void init(direzi::PotInterface& gain, direzi::PotInterface& bias, direzi::PotInterface& alt);
  void set_ctrl_transparent(CtrlOffset offset, bool flag);
  void update_display();
  void restore();
  bool is_ctrl_transparent(CtrlOffset offset) const { return (_transparent_flags >> offset) & 1u; }

private:
  std::vector<std::shared_ptr<AlphaCtrlInterface>> _ctrl_arr;
  std::uint64_t _transparent_flags = 0;
};

// The listener of a split-frequency knob: a user change that moves this split past another
// pushes that one to the same value, as a user change of priority 200, so the splits stay in
// order. A push orders nothing further.
class BandSpltListener : public rezi::NumValListenerInterface {
public:
  static constexpr int NBR_SPLITS = 3;
  static constexpr int PUSH_PRIORITY = 200;

  void set_index(int index) { _index = index; }
  void set_list_ptr(int slot, BandSpltListener* listener_ptr);
  void set_direct_set_val_flag(bool flag) { _direct_set_val_flag = flag; }
  bool is_direct_set_val() const { return _direct_set_val_flag; }
  double change_num_val_user(double val, int priority) override;

private:
  BandSpltListener* _list_ptr_arr[NBR_SPLITS] = {};
  int _index = -1;
  bool _direct_set_val_flag = true;
};

// A knob with its side-click selector, its listener and its parameter editor; the parameter
// index is -1 until the page binds the bundle. Members in the order control, selector, listener,
// editor, index, whatever the order of the arguments.
template <class L, class C, class S, class M>
class CtrlSelBundle {
public:
  C _ctrl;
  S _sel;
  L _listener;
  M _mgr;
  int _param_index = -1;
};

// The page builders. Page is the effect page: its use_gui() gives the editor object with the
// skin, the meta-control list, the three control groups and the main-parameter binding. A
// bundle whose index is outside the meta-control list (never bound) is left alone.

template <class Page, class B>
bool bundle_in_mcl(Page* page, const B& bundle) {
  return bundle._param_index >= 0 && std::uint64_t(bundle._param_index) < page->use_gui()->use_mcl().size();
}

// The control at its parameter's place, connected to its meta-control, in the middle group.
template <class Page, class B>
void build_ctrl(Page* page, B& bundle) {
  if (!bundle_in_mcl(page, bundle)) return;
  auto& gui = *page->use_gui();
  bundle._ctrl.set_rel_coord(GuiConstants::get_param_ctrl_pos(bundle._param_index));
  gui.use_mcl()[std::uint64_t(bundle._param_index)].connect(bundle._ctrl, bundle._listener);
  gui.use_mid_cgi().push_back(bundle._ctrl);
}

// A knob dressed for its kind, its selector at the kind's offset from the knob in sel_group.
template <class Page, class B>
void build_sel_ctrl_in(Page* page, B& bundle, GuiSetup::PotType type, direzi::CtrlGroupItem& sel_group) {
  if (!bundle_in_mcl(page, bundle)) return;
  const GuiSetup& setup = page->use_gui()->use_gui_setup();
  if (setup.setup_pot(bundle._ctrl, bundle._sel, type)) {
    const direzi::Coord2D pos = GuiConstants::get_param_ctrl_pos(bundle._param_index);
    const direzi::Coord2D off = setup.get_select_offset(type);
    bundle._sel.set_rel_coord(direzi::Coord2D(pos._x + off._x, pos._y + off._y));
    sel_group.push_back(bundle._sel);
  }
  build_ctrl(page, bundle);
}

template <class Page, class B>
void build_sel_ctrl_top(Page* page, B& bundle, GuiSetup::PotType type) {
  build_sel_ctrl_in(page, bundle, type, page->use_gui()->use_top_cgi());
}

template <class Page, class B>
void build_sel_ctrl_btm(Page* page, B& bundle, GuiSetup::PotType type) {
  build_sel_ctrl_in(page, bundle, type, page->use_gui()->use_btm_cgi());
}

// Binds a control of a block of per-group parameters (group g's slot at first + stride g +
// slot) and attaches its mirror manager, element stride g + slot of rc_arr.
template <class Page, class B>
void init_ctrl_band(Page* page, RcMgr* rc_arr, B& bundle, int first, int stride, int group, int slot) {
  const int i = group * stride + slot;
  rc_arr[i].init(first, stride);
  bundle._param_index = first + i;
  bundle._ctrl.set_listener(&bundle._listener);
  page->use_gui()->set_main_mgr(bundle._mgr, bundle._listener, first + i);
  bundle._listener.set_misc_mgr(rc_arr[i]);
}
