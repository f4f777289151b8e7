#pragma once
// A filter type shown as a family of switches: the main type, the sub type and one of four
// slope switches, with the label of the auxiliary knob. Only the sub-controls of the current
// main type are in the control group. The control's value is the type index / 29.

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"

namespace fb_lib {

class FilterTypeCtrl;

// A sub-switch's listener: grabbing and releasing the switch opens and closes the gesture of the
// composite control's parameter.
class FilterSubCtrlListener : public direzi::DefaultEventListener {
public:
  void init(FilterTypeCtrl& ctrl) { _ctrl_ptr = &ctrl; }
  void activate() override;
  void deactivate() override;

protected:
  FilterTypeCtrl* _ctrl_ptr = nullptr;
};

class FilterMainTypeListener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};
class FilterBqSubTypeListener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};
class FilterCbSubTypeListener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};
class FilterSlope6122436Listener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};
class FilterSlope122436Listener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};
class FilterSlope1224Listener : public FilterSubCtrlListener {
public:
  double change_num_val_user(double val, int priority) override;
};

class FilterTypeCtrl : public direzi::ControlInterface {
public:
  enum Main { LP = 0, HP, BP, PEAK, NOTCH, MOOG, COMB, RINGMOD, NBR_MAIN };
  enum Sub { SVF = 0, STD, PLUS, MINUS };
  static constexpr int NBR_TYPES = 30;

  void init(direzi::CtrlGroupItem& group) { _group_ptr = &group; }
  void build();

  direzi::Switch& use_type_switch() { return _main_sw; }
  direzi::Switch& use_bq_sub_type_switch() { return _bq_sw; }
  direzi::Switch& use_cb_sub_type_switch() { return _cb_sw; }
  direzi::Switch& use_slope_6122436_switch() { return _s6122436_sw; }
  direzi::Switch& use_slope_122436_switch() { return _s122436_sw; }
  direzi::Switch& use_slope_61218_switch() { return _s61218_sw; }
  direzi::Switch& use_slope_2p4p_switch() { return _s2p4p_sw; }
  direzi::TextBox& use_label_tb() { return _label; }
  direzi::EventListenerInterface* use_switch_listener(int i);

  void set_val(float norm);
  void set_main_type(int m);
  void set_sub_type(int s);
  void set_slope(int k);
  void update_val();
  void memorize_cur_type();
  void restore_type(int m);
  void do_set_sub_type(int s);
  void refresh_display() override;
  void check_integrity() {}

  int get_main_type() const { return _main; }
  int get_sub_type() const { return _sub; }
  int get_slope() const { return _slope; }
  static int compose(int main, int sub, int slope);
  // False outside 0..29.
  static bool decompose(int index, int& main, int& sub, int& slope);

private:
  static constexpr int PRIO = 100;

  void remove_sub_ctrl();
  void restore_sub_ctrl();
  void update_sub_ctrl();
  void put(direzi::ControlInterface& ctrl);

  direzi::CtrlGroupItem* _group_ptr = nullptr;
  direzi::Switch _main_sw;
  FilterMainTypeListener _main_l;
  direzi::Switch _bq_sw;
  FilterBqSubTypeListener _bq_l;
  direzi::Switch _cb_sw;
  FilterCbSubTypeListener _cb_l;
  direzi::Switch _s6122436_sw;
  FilterSlope6122436Listener _s6122436_l;
  direzi::Switch _s122436_sw;
  FilterSlope122436Listener _s122436_l;
  direzi::Switch _s61218_sw;
  FilterSlope122436Listener _s61218_l;
  direzi::Switch _s2p4p_sw;
  FilterSlope1224Listener _s2p4p_l;
  direzi::TextBox _label;
  int _main = 0;
  int _sub = 0;
  int _slope = 0;
  int _mem_sub[NBR_MAIN] = {};
  int _mem_slope[NBR_MAIN] = {};
};

}  // namespace fb_lib
