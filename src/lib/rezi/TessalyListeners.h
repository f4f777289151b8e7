#pragma once
// The editor's listeners of the keyboard morph settings: the knob and value box of a hidden
// parameter, the morph-time knob with its notches, and the menus of the keyboard channel, the
// velocity sensitivity and the morph density. GUI thread only.

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "rezi/HPListenerBase.h"
#include "rezi/TessParams.h"
#include "rezi/TimeNotch.h"

namespace rezi {

class PMorpherCfInterface;
class TessalyParamMgr;

class TessalyListenerBase : public HPListenerBase {
public:
  void set_param_mgr(TessalyParamMgr& mgr) { _param_mgr = &mgr; }
  TessalyParamMgr* use_param_mgr() const { return _param_mgr; }

private:
  TessalyParamMgr* _param_mgr = nullptr;
};

// The knob of a parameter: shows the value as text in the manager's value box.
class TessalyListenerCtrl : public TessalyListenerBase {
public:
  double change_num_val(double val, int priority) override;
  void update_display() override;
  void update_text(double norm);
};

// The value box: a validated edit moves the knob as a user change.
class TessalyListenerTb : public TessalyListenerBase {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// The morph-time knob: notches at musical values while the unit is beats, its unit in the
// manager's unit box.
template <class L, class P>
class TessalyListenerCtrlNotch : public virtual TimeNotchListenerBase<L, P> {
public:
  TessalyListenerCtrlNotch(const double* beat_arr, long nbr) : TimeNotchListenerBase<L, P>(beat_arr, nbr) {}

protected:
  direzi::TextBox* do_use_unit_text_box() override;
};

class TessalyListenerChn;

class TessalyListenerChnMenu : public direzi::MenuListenerInterface {
public:
  void init(TessalyListenerChn& owner, double val) {
    _owner = &owner;
    _val = val;
  }
  int do_act() override;

private:
  TessalyListenerChn* _owner = nullptr;
  double _val = 0;
};

// The keyboard MIDI channel: "Omni" and channels 1 to 16.
class TessalyListenerChn : public HPListenerBase {
public:
  enum { NBR_ITEMS = 17 };
  static const char* const CHN_NAME_0_ARR[NBR_ITEMS];

  void init() { build_menu(); }
  direzi::MenuList& use_menu_list() { return _menu; }
  direzi::MenuItem& use_item(int i) { return _item_arr[i]; }
  void menu_set_val(double channel);
  void refresh_menu(double channel);
  double change_num_val(double val, int priority) override;
  void update_display() override;

private:
  void build_menu();

  direzi::MenuList _menu;
  direzi::MenuItem _item_arr[NBR_ITEMS];
  TessalyListenerChnMenu _listener_arr[NBR_ITEMS];
};

class TessalyListenerSens;

class TessalyListenerSensMenu : public direzi::MenuListenerInterface {
public:
  void init(TessalyListenerSens& owner, double val) {
    _owner = &owner;
    _val = val;
  }
  int do_act() override;

private:
  TessalyListenerSens* _owner = nullptr;
  double _val = 0;
};

// The velocity sensitivity: five steps from "None" to "Full".
class TessalyListenerSens : public HPListenerBase {
public:
  enum { NBR_ITEMS = 5 };
  static const char* const SENS_NAME_0_ARR[NBR_ITEMS];

  void init() { build_menu(); }
  direzi::MenuList& use_menu_list() { return _menu; }
  direzi::MenuItem& use_item(int i) { return _item_arr[i]; }
  void menu_set_val(double sens);
  void refresh_menu(double sens);
  double change_num_val(double val, int priority) override;
  void update_display() override;

private:
  void build_menu();

  direzi::MenuList _menu;
  direzi::MenuItem _item_arr[NBR_ITEMS];
  TessalyListenerSensMenu _listener_arr[NBR_ITEMS];
};

class TessalyDensMenuMgr;

class TessalyListenerDensMenu : public direzi::MenuListenerInterface {
public:
  void init(TessalyDensMenuMgr& owner, float val) {
    _owner = &owner;
    _val = val;
  }
  int do_act() override;

private:
  TessalyDensMenuMgr* _owner = nullptr;
  float _val = 0;
};

// The morph density: the morpher's rate of parameter changes, low, medium or high.
class TessalyDensMenuMgr {
public:
  enum { NBR_ITEMS = 3 };
  static const char* const DENS_NAME_0_ARR[NBR_ITEMS];

  virtual ~TessalyDensMenuMgr() = default;

  void init(PMorpherCfInterface& morpher, float lowest, float highest);
  direzi::MenuList& use_menu_list() { return _menu; }
  direzi::MenuItem& use_item(int i) { return _item_arr[i]; }
  void menu_set_val(float rate);
  void update_display();
  void refresh_menu(float rate);

private:
  PMorpherCfInterface* _morpher = nullptr;
  float _lowest = 0;
  float _highest = 0;
  direzi::MenuList _menu;
  direzi::MenuItem _item_arr[NBR_ITEMS];
  TessalyListenerDensMenu _listener_arr[NBR_ITEMS];
};

}  // namespace rezi

#include "rezi/TessParamMgr.h"

namespace rezi {

template <class L, class P>
direzi::TextBox* TessalyListenerCtrlNotch<L, P>::do_use_unit_text_box() {
  TessalyParamMgr* mgr = L::use_param_mgr();
  return mgr != nullptr ? mgr->use_tb_unit_ptr() : nullptr;
}

}  // namespace rezi
