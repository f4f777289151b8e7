/*
 * Holds a filter type as three parts (main family, sub-type and slope) and shows the switches that
 * fit them. A user's move on a switch comes through its listener to set_main_type, set_sub_type or
 * set_slope, which changes the parts, refreshes the switches and sends the composed type out as
 * index / 29. In the other direction set_val splits such a value into its parts and refreshes the
 * switches, without calling update_val. A part that a family does not have is -1.
 */
#include "fb_lib/FilterTypeCtrl.h"

#include <cmath>

#include "basic/RoundInt.h"

namespace fb_lib {

namespace {

// The first FilterType value of each family, indexed by main type. The values must rise, since
// decompose searches them from the end.
const int BASE[FilterTypeCtrl::NBR_MAIN] = {0, 7, 14, 20, 24, 26, 27, 29};

}  // namespace

// A switch's activate and deactivate are passed to the listener of the whole control, since the
// value that changes is the whole control's.
void FilterSubCtrlListener::activate() {
  if (_ctrl_ptr != nullptr && _ctrl_ptr->get_listener() != nullptr) _ctrl_ptr->get_listener()->activate();
}

void FilterSubCtrlListener::deactivate() {
  if (_ctrl_ptr != nullptr && _ctrl_ptr->get_listener() != nullptr) _ctrl_ptr->get_listener()->deactivate();
}

double FilterMainTypeListener::change_num_val_user(double v, int) {
  // Rounds to the nearest of 8 positions, the inverse of the _main / 7.0 in update_sub_ctrl.
  _ctrl_ptr->set_main_type(int(std::floor(7 * v + 0.5)));
  return v;
}
double FilterBqSubTypeListener::change_num_val_user(double v, int) {
  _ctrl_ptr->set_sub_type(v < 0.5 ? FilterTypeCtrl::STD : FilterTypeCtrl::SVF);
  return v;
}
double FilterCbSubTypeListener::change_num_val_user(double v, int) {
  _ctrl_ptr->set_sub_type(v >= 0.5 ? FilterTypeCtrl::MINUS : FilterTypeCtrl::PLUS);
  return v;
}
double FilterSlope6122436Listener::change_num_val_user(double v, int) {
  // Four positions, 0 to 3, where slope 0 is the 6 dB type.
  _ctrl_ptr->set_slope(int(std::floor(3 * v + 0.5)));
  return v;
}
double FilterSlope122436Listener::change_num_val_user(double v, int) {
  // This switch has no 6 dB position, so its slopes start at 1: v = 0.5 gives floor(1.5) + 1 = 2.
  _ctrl_ptr->set_slope(int(std::floor(2 * v + 0.5)) + 1);
  return v;
}
double FilterSlope1224Listener::change_num_val_user(double v, int) {
  _ctrl_ptr->set_slope(int(std::floor(v + 0.5)) + 1);
  return v;
}

int FilterTypeCtrl::compose(int main, int sub, int slope) {
  const int base = main >= 0 && main < NBR_MAIN ? BASE[main] : 0;
  // Slopes count from 1, and a family without slopes (-1) adds nothing. Slope 0 steps back by one,
  // which is why the STD offset of LP and HP below is 4 and not 3: LP STD at slope 0 is 0 + 4 - 1
  // = 3, FilterType_LP_STD_6.
  const int slope_ofs = slope == -1 ? 0 : slope - 1;
  int sub_ofs = 0;
  if (sub == MINUS) {
    sub_ofs = 1;
  } else if (sub == STD) {
    switch (main) {
      case PEAK: sub_ofs = 2; break;
      case NOTCH: sub_ofs = 1; break;
      case LP:
      case HP: sub_ofs = 4; break;
      case BP: sub_ofs = 3; break;
      default: sub_ofs = 0; break;
    }
  }
  return base + sub_ofs + slope_ofs;
}

bool FilterTypeCtrl::decompose(int index, int& main, int& sub, int& slope) {
  // On false the three outputs are left as they were.
  if (index < 0 || index >= NBR_TYPES) return false;
  // The search for the last family starting at or below index ends at the latest at family 0,
  // whose base is 0.
  int m = NBR_MAIN - 1;
  while (BASE[m] > index) --m;
  const int r = index - BASE[m];
  main = m;
  switch (m) {
    case LP:
    case HP:
      sub = r < 3 ? SVF : STD;
      // The inverse of compose: index 12 is family HP (base 7) with r = 5, so STD at slope 2, and
      // compose gives 7 + 4 + 1 = 12 again.
      slope = r < 3 ? r + 1 : r - 3;
      break;
    case BP:
      sub = r < 3 ? SVF : STD;
      slope = r % 3 + 1;
      break;
    case PEAK:
      sub = r < 2 ? SVF : STD;
      slope = r % 2 + 1;
      break;
    case NOTCH:
      sub = r == 0 ? SVF : STD;
      slope = -1;
      break;
    case COMB:
      sub = r == 0 ? PLUS : MINUS;
      slope = -1;
      break;
    default:
      sub = -1;
      slope = -1;
      break;
  }
  return true;
}

direzi::EventListenerInterface* FilterTypeCtrl::use_switch_listener(int i) {
  direzi::EventListenerInterface* arr[] = {&_main_l, &_bq_l, &_cb_l, &_s6122436_l, &_s122436_l, &_s2p4p_l, &_s61218_l};
  return i >= 0 && i < 7 ? arr[i] : nullptr;
}

void FilterTypeCtrl::build() {
  const std::pair<FilterSubCtrlListener*, direzi::Switch*> pairs[] = {
      {&_main_l, &_main_sw},         {&_bq_l, &_bq_sw},         {&_cb_l, &_cb_sw},
      {&_s6122436_l, &_s6122436_sw}, {&_s122436_l, &_s122436_sw}, {&_s2p4p_l, &_s2p4p_sw},
      {&_s61218_l, &_s61218_sw}};
  for (const auto& [l, sw] : pairs) {
    l->init(*this);
    l->set_ci(*sw);
    sw->set_listener(l);
  }
  _group_ptr->push_back(_main_sw);
  _group_ptr->push_back(_label);
  _main = LP;
  _sub = SVF;
  _slope = 1;
  // Until a family has been used, choosing it gives its first type: these values compose to its
  // BASE entry.
  for (int m = 0; m < NBR_MAIN; ++m) {
    _mem_sub[m] = SVF;
    _mem_slope[m] = 1;
  }
  _mem_slope[NOTCH] = -1;
  _mem_sub[MOOG] = _mem_slope[MOOG] = -1;
  _mem_sub[COMB] = PLUS;
  _mem_slope[COMB] = -1;
  _mem_sub[RINGMOD] = _mem_slope[RINGMOD] = -1;
  // The sub-controls that restore_sub_ctrl would show for the LP and SVF set above.
  _group_ptr->push_back(_bq_sw);
  _group_ptr->push_back(_s122436_sw);
}

void FilterTypeCtrl::put(direzi::ControlInterface& ctrl) {
  // The test keeps a control from being listed twice in the group.
  if (_group_ptr->find_ctrl(ctrl) < 0) _group_ptr->push_back(ctrl);
}

// Takes out the switches of every family, whichever are showing, so callers need not know what the
// former type had.
void FilterTypeCtrl::remove_sub_ctrl() {
  for (direzi::ControlInterface* c :
       {static_cast<direzi::ControlInterface*>(&_bq_sw), static_cast<direzi::ControlInterface*>(&_cb_sw),
        static_cast<direzi::ControlInterface*>(&_s6122436_sw), static_cast<direzi::ControlInterface*>(&_s122436_sw),
        static_cast<direzi::ControlInterface*>(&_s61218_sw), static_cast<direzi::ControlInterface*>(&_s2p4p_sw)}) {
    _group_ptr->erase(*c);
  }
}

void FilterTypeCtrl::restore_sub_ctrl() {
  switch (_main) {
    case LP:
    case HP:
      put(_bq_sw);
      // Only STD has a 6 dB slope, so LP and HP change their slope switch with the sub-type.
      put(_sub == STD ? _s6122436_sw : _s122436_sw);
      break;
    case BP:
      put(_bq_sw);
      put(_s61218_sw);
      break;
    case PEAK:
      put(_bq_sw);
      put(_s2p4p_sw);
      break;
    case NOTCH:
      put(_bq_sw);
      break;
    case COMB:
      put(_cb_sw);
      break;
    default:
      break;
  }
}

void FilterTypeCtrl::update_sub_ctrl() {
  _main_sw.set_val_auto(_main / 7.0, PRIO);
  const char* label = "Fatn.";
  if (_sub == SVF || _sub == STD) _bq_sw.set_val_auto((1 - _sub) * 0.5, PRIO);
  if (_sub == PLUS || _sub == MINUS) _cb_sw.set_val_auto((_sub - 2) * 0.5, PRIO);
  // Every slope switch is set, shown or not, so that it stands right when restore_sub_ctrl brings
  // it in. Slope 2 gives 2 / 3 on the four-position switch and 0.5 on the three-position ones.
  if (_slope == 1 || _slope == 2) {
    _s6122436_sw.set_val_auto(_slope / 3.0, PRIO);
    _s122436_sw.set_val_auto((_slope - 1) * 0.5, PRIO);
    _s61218_sw.set_val_auto((_slope - 1) * 0.5, PRIO);
    _s2p4p_sw.set_val_auto(_slope - 1, PRIO);
  } else if (_slope == 3) {
    // The 2p/4p switch has no third position and keeps its value.
    _s6122436_sw.set_val_auto(1, PRIO);
    _s122436_sw.set_val_auto(1, PRIO);
    _s61218_sw.set_val_auto(1, PRIO);
  } else if (_slope == 0) {
    _s6122436_sw.set_val_auto(0, PRIO);
    label = "Damp.";
  }
  // Comes after the slope tests because this family's slope is -1, which matches none of them and
  // leaves the default label.
  if (_main == RINGMOD) label = "Color";
  if (_main == NOTCH) label = "";
  _label.set_text(label);
  _label.refresh_display();
}

void FilterTypeCtrl::refresh_display() {
  if (_group_ptr == nullptr) return;
  _group_ptr->refresh_child_coord();
  _group_ptr->invalidate_all();
}

// The index is divided by 29, the highest type number, so the ring mod gives 1.0 and set_val's
// rounding finds the same index again.
void FilterTypeCtrl::update_val() { set_val_user(compose(_main, _sub, _slope) / 29.0, PRIO); }

void FilterTypeCtrl::memorize_cur_type() {
  if (_main < 0 || _main >= NBR_MAIN) return;
  _mem_sub[_main] = _sub;
  _mem_slope[_main] = _slope;
}

void FilterTypeCtrl::restore_type(int m) {
  if (m < 0 || m >= NBR_MAIN) return;
  _main = m;
  _sub = _mem_sub[m];
  _slope = _mem_slope[m];
}

void FilterTypeCtrl::do_set_sub_type(int s) {
  // SVF has no 6 dB type. Left at slope 0, HP would compose to 7 + 0 - 1 = 6, which is an LP type.
  if (s == SVF && (_main == LP || _main == HP) && _slope == 0) _slope = 1;
  _sub = s;
}

void FilterTypeCtrl::set_val(float norm) {
  const int index = basic::round_int(double(norm) * 29);
  remove_sub_ctrl();
  int m = 0, s = 0, k = 0;
  // An index out of range keeps the former parts, and the switches removed above are put back for
  // them.
  if (decompose(index, m, s, k)) {
    _main = m;
    _sub = s;
    _slope = k;
  }
  restore_sub_ctrl();
  update_sub_ctrl();
  refresh_display();
}

void FilterTypeCtrl::set_main_type(int m) {
  if (m == _main || m < 0 || m >= NBR_MAIN) return;
  remove_sub_ctrl();
  // Must come before restore_type overwrites the parts: leaving LP at STD slope 2 for HP and
  // coming back then finds STD slope 2 again.
  memorize_cur_type();
  restore_type(m);
  restore_sub_ctrl();
  update_sub_ctrl();
  refresh_display();
  update_val();
}

void FilterTypeCtrl::set_sub_type(int s) {
  if (s == _sub) return;
  remove_sub_ctrl();
  do_set_sub_type(s);
  // Follows do_set_sub_type so that the slope it may have corrected is the one remembered.
  memorize_cur_type();
  restore_sub_ctrl();
  update_sub_ctrl();
  refresh_display();
  update_val();
}

void FilterTypeCtrl::set_slope(int k) {
  // The set of switches shown hangs on the main and sub-type alone, so a new slope moves their
  // values without removing or adding any.
  if (k == _slope) return;
  _slope = k;
  memorize_cur_type();
  update_sub_ctrl();
  refresh_display();
  update_val();
}

}  // namespace fb_lib
