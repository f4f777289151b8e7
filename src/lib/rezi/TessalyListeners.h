#pragma once
// The editor's listeners of the keyboard morph settings: the knob and value box of a hidden
// parameter, the morph-time knob with its notches, and the menus of the keyboard channel, the
// velocity sensitivity and the morph density. GUI thread only.

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "rezi/HPListenerBase.h"
#include "rezi/TessParams.h"
#include "rezi/TimeNotch.h"

namespace direzi {
class ControlInterface;
class TextBox;
}  // namespace direzi

namespace rezi {

class HPGuiCmdInterface;
class HPMetaControlList;
class TessLedMgrInterface;
class NormalizedParamInterface;
class PMorpherCfInterface;
class TessalyParamMgr;
class TessalyListenerCtrl;
class TessalyListenerTb;

// The morph-time knob's notches, in beats: 0, 1/256 .. 256; the fifth is 1/92 and there is no
// 1/48 nor 1/96.
class TessalyMorphTimeNotches {
public:
  static constexpr int NBR = 36;
  static const double _beat_arr[NBR];
};

// A morph knob on hidden parameter index (param): the manager takes both listeners, the value
// box and the unit box when there is one; both listeners take the bus, the parameter and the
// manager; the box takes its listener; the list's meta control binds the knob.
void connect_tessaly_param(HPMetaControlList& mcl, HPGuiCmdInterface& cmd, int index, NormalizedParamInterface& param,
                           direzi::ControlInterface& knob, TessalyParamMgr& mgr, TessalyListenerCtrl& ctrl_listener,
                           direzi::TextBox& tb, TessalyListenerTb& tb_listener, direzi::TextBox* unit_tb);
// A menu listener on hidden parameter index, through a control that only carries its value.
void connect_tessaly_menu_param(HPMetaControlList& mcl, HPGuiCmdInterface& cmd, int index,
                                NormalizedParamInterface& param, direzi::ControlInterface& ctrl,
                                HPListenerBase& listener);

class TessalyListenerBase : public HPListenerBase {
public:
  void set_param_mgr(TessalyParamMgr& mgr) { _param_mgr = &mgr; }
  TessalyParamMgr* use_param_mgr() const { return _param_mgr; }

private:
  TessalyParamMgr* _param_mgr = nullptr;
};

// Moves its LED to one key's level in the morph (the LED manager's) on the LED's ticks, custom
// event 0, when is_changed says the level moved; other events are ignored.
class TessalyVuListenerBase : public direzi::DefaultEventListener {
public:
  void init(TessLedMgrInterface& led_mgr, int key) {
    _led_mgr = &led_mgr;
    _key = key;
  }
  void send_custom_event(long id, void* data_ptr) override;
  // Without a manager or an LED, nothing.
  void refresh_led_state();
  float get_last_val() const { return _last_val; }

protected:
  virtual bool is_changed(float val, float last) const = 0;

private:
  int _key = -1;
  TessLedMgrInterface* _led_mgr = nullptr;
  float _last_val = 0;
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

// The listener of one menu entry: the owner's menu_set_val with the entry's value.
template <class O, class V>
class TessalyMenuItemListener : public direzi::MenuListenerInterface {
public:
  void init(O& owner, V val) {
    _owner = &owner;
    _val = val;
  }
  int do_act() override {
    if (_owner != nullptr) _owner->menu_set_val(_val);
    return 0;
  }

private:
  O* _owner = nullptr;
  V _val = 0;
};

// A menu of N entries, each with its label, value and listener; one entry ticked at most.
template <class O, class V, int N>
class TessalyMenu {
public:
  void build(O& owner, const char* label_0, const char* const name_arr[N], const V val_arr[N]) {
    _menu.clear();
    _menu.set_label(label_0);
    for (int i = 0; i < N; ++i) {
      _item_arr[i].set_label(name_arr[i]);
      _listener_arr[i].init(owner, val_arr[i]);
      _item_arr[i].set_listener(_listener_arr[i]);
      _menu.push_back(_item_arr[i]);
    }
  }
  // Entry selected alone, none for a selection outside the menu.
  void tick(int selected) {
    for (int i = 0; i < N; ++i) _item_arr[i].set_check(i == selected);
  }

  direzi::MenuList _menu;
  direzi::MenuItem _item_arr[N];
  TessalyMenuItemListener<O, V> _listener_arr[N];
};

class TessalyListenerChn;
class TessalyListenerSens;
class TessalyDensMenuMgr;
using TessalyListenerChnMenu = TessalyMenuItemListener<TessalyListenerChn, double>;
using TessalyListenerSensMenu = TessalyMenuItemListener<TessalyListenerSens, double>;
using TessalyListenerDensMenu = TessalyMenuItemListener<TessalyDensMenuMgr, float>;

// The keyboard MIDI channel: "Omni" and channels 1 to 16.
class TessalyListenerChn : public HPListenerBase {
public:
  enum { NBR_ITEMS = 17 };
  static const char* const CHN_NAME_0_ARR[NBR_ITEMS];

  void init();
  direzi::MenuList& use_menu_list() { return _menu._menu; }
  direzi::MenuItem& use_item(int i) { return _menu._item_arr[i]; }
  void menu_set_val(double channel);
  void refresh_menu(double channel);
  double change_num_val(double val, int priority) override;
  void update_display() override;

private:
  TessalyMenu<TessalyListenerChn, double, NBR_ITEMS> _menu;
};

// The velocity sensitivity: five steps from "None" to "Full".
class TessalyListenerSens : public HPListenerBase {
public:
  enum { NBR_ITEMS = 5 };
  static const char* const SENS_NAME_0_ARR[NBR_ITEMS];

  void init();
  direzi::MenuList& use_menu_list() { return _menu._menu; }
  direzi::MenuItem& use_item(int i) { return _menu._item_arr[i]; }
  void menu_set_val(double sens);
  void refresh_menu(double sens);
  double change_num_val(double val, int priority) override;
  void update_display() override;

private:
  TessalyMenu<TessalyListenerSens, double, NBR_ITEMS> _menu;
};

// The morph density: the morpher's rate of parameter changes, low, medium or high.
class TessalyDensMenuMgr {
public:
  enum { NBR_ITEMS = 3 };
  static const char* const DENS_NAME_0_ARR[NBR_ITEMS];

  virtual ~TessalyDensMenuMgr() = default;

  void init(PMorpherCfInterface& morpher, float lowest, float highest);
  direzi::MenuList& use_menu_list() { return _menu._menu; }
  direzi::MenuItem& use_item(int i) { return _menu._item_arr[i]; }
  void menu_set_val(float rate);
  void update_display();
  void refresh_menu(float rate);

private:
  PMorpherCfInterface* _morpher = nullptr;
  float _lowest = 0;
  float _highest = 0;
  TessalyMenu<TessalyDensMenuMgr, float, NBR_ITEMS> _menu;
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
