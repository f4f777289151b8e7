#pragma once
// The preset pane's listeners: the preset buttons, the all button, the store and scope
// switches, the preset menu, the preset-name box and the transition-time fader with its
// display. They reach each other, the store/load manager and data, the part filter and the key
// LEDs through the pane's toolkit (std::bad_cast for a toolkit of another class, or a manager
// that is not the instrument's).

#include "basic/DynArray.h"
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuListenerInterface.h"
#include "rezi/PresetPaneRules.h"
#include "rezi/PresetStLdMgr.h"

#include <string>

namespace direzi {
class ControlInterface;
class TextBox;
}  // namespace direzi

class FbtPresetPaneToolkit;
class FbtPresetStLdMgr;

// A switch is on at 0.5 and above; a value that is not a number counts as on.
bool is_preset_switch_on(const direzi::ControlInterface* ctrl_ptr);

// Loads one preset of the GUI bank with a glide over the transition time, or stores the
// current program into one, whole or (scope switch on) by the parts the filter lets through.
class PresetSelPaneListenerBase : public virtual rezi::PresetListenerSelInterface,
                                  public virtual rezi::PresetListenerBase {
public:
  ~PresetSelPaneListenerBase() override = default;

protected:
  void do_load_interpolate(int preset) override;
  void do_store(int preset) override;

  FbtPresetPaneToolkit& use_pane_toolkit();
  FbtPresetStLdMgr& use_fbt_mgr();
  rezi::PresetStLdData& use_data();
  // The store switch is on (store mode).
  bool is_store_on();
  // The store switch back to load, as a user change.
  void switch_store_off();
  // The name of GUI bank program preset in the box and a redraw; a preset outside the bank
  // leaves the box as it is.
  void show_name(direzi::TextBox* tb_ptr, int preset);

private:
  bool is_scope_on();
  long get_mask();
};

class PresetNumberListener : public virtual PresetSelPaneListenerBase {
public:
  ~PresetNumberListener() override = default;

  void set_number(int nbr) { _nbr = nbr; }
  int get_number() const { return _nbr; }
  void set_preset_name_display(direzi::TextBox& tb) { _name_tb_ptr = &tb; }
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr = -1;
  direzi::TextBox* _name_tb_ptr = nullptr;
};

class PresetAllListener : public PresetSelPaneListenerBase {
public:
  ~PresetAllListener() override = default;

  void set_nbr_preset(int nbr) { _nbr_preset = nbr; }
  // Enables or disables the all button, then redraws it.
  void show_ci(bool flag);
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr_preset = -1;
};

class PresetMemListener : public virtual rezi::PresetListenerBase {
public:
  enum Type { Type_LOAD = 0, Type_STORE = 1 };

  ~PresetMemListener() override = default;

  Type get_action_type() const;
  void set_action_type(Type type);
  // Enables the all button when the switch goes from load to store, disables it otherwise.
  double change_num_val_user(double val, int priority) override;
};

class PresetScopeListener : public virtual rezi::PresetListenerBase {
public:
  enum Type { Type_WHOLE = 0, Type_PARTS = 1 };

  ~PresetScopeListener() override = default;

  Type get_scope_type() const;
  void set_scope_type(Type type);
};

class PresetSelectorListener;

class PresetSelectorMenuListener : public direzi::MenuListenerInterface {
public:
  void init(int index, PresetSelectorListener& owner) {
    _index = index;
    _owner_ptr = &owner;
  }
  int do_act() override;

private:
  PresetSelectorListener* _owner_ptr = nullptr;
  int _index = -1;
};

// The preset menu: " 1 - name" to "12 - name" under "Load preset" or "Store preset", the
// current preset ticked; choosing an item loads or stores that preset.
class PresetSelectorListener : public PresetSelPaneListenerBase {
public:
  class ItemBundle {
  public:
    direzi::MenuItem _item;
    PresetSelectorMenuListener _listener;
  };

  explicit PresetSelectorListener(PresetMemListener& mem) : _mem(mem) {}
  PresetSelectorListener(const PresetSelectorListener&) = delete;
  PresetSelectorListener& operator=(const PresetSelectorListener&) = delete;
  ~PresetSelectorListener() override = default;

  void set_preset_name_display(direzi::TextBox& tb) { _name_tb_ptr = &tb; }
  void send_custom_event(long id, void* data_ptr) override;
  void open_menu_and_let_user_choose_preset();
  void build_menu();
  void load_or_store(int preset);
  const direzi::MenuList& use_menu() const { return _menu; }

private:
  PresetMemListener& _mem;
  direzi::MenuList _menu{""};
  direzi::MenuDelimiter _title;
  basic::DynArray<ItemBundle> _item_arr;
  direzi::TextBox* _name_tb_ptr = nullptr;
};

class PresetNameTbListener : public PresetSelPaneListenerBase {
public:
  ~PresetNameTbListener() override = default;

  void send_custom_event(long id, void* data_ptr) override;
};

// Shows the transition time; a typed time moves the fader.
class PresetTimeDisplayListener : public rezi::PresetListenerBase {
public:
  ~PresetTimeDisplayListener() override = default;

  void set_nbr_decimal_digits(int nbr) { _nbr_decimals = nbr; }
  void set_digits_width(int width) { _digits_width = width; }
  void set_right_align_flag(bool flag) { _right_align_flag = flag; }
  // The time in the box, whole seconds without decimals, else with the decimals asked for.
  virtual void print_time(double t);
  // The first number of the text, within 0 .. 99 s; 0 when there is none or it is not a number.
  static double scan_time(const std::string& txt);
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr_decimals = 0;
  int _digits_width = 0;
  bool _right_align_flag = false;
};

// The fader's position follows log base 100 of (t + 1) for times of 0 to 99 s.
class PresetTimeFaderListener : public rezi::PresetListenerBase {
public:
  static constexpr double MAX_TIME = rezi::PresetPaneRules::MAX_TIME;

  ~PresetTimeFaderListener() override = default;

  static double normalize_time(double t);
  static double denormalize_time(double x);
  double change_num_val(double val, int priority) override;
};
