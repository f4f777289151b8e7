/*
 * Carries values both ways between hidden parameters and their menus, texts and pictures. A menu
 * choice runs do_act(), which calls the owner's select method; that normalises the number, sets
 * the parameter through the command object and shows the text at once. Values arriving in
 * change_num_val() are normalised, so they are turned back with the listener's own parameter
 * before check marks or displays change. A display that is missing or of another type is skipped.
 */
#include <MPCListeners.h>

#include <GuiMenu.h>
#include "basic/RoundInt.h"
#include "direzi/PicLayer.h"
#include "direzi/TextBox.h"
#include "rezi/HPInterfaces.h"
#include "rezi/MCGroupMgr.h"
#include "rezi/MPCPresetConf.h"
#include "rezi/NormalizedParamInterface.h"

namespace {

constexpr long TEXT_LEN = 128;

// The rounded real value of a normalised one; -1 without a parameter.
int round_real(const rezi::NormalizedParamInterface* param, double val) {
  // Rounding rather than truncating recovers the number after the trip through a float: 2.9999
  // gives 3, not 2.
  return param != nullptr ? basic::round_int(param->denormalize_val(float(val))) : -1;
}

// Expects a real value, not a normalised one. The null tests let callers pass a failed cast or an
// unset display directly.
void print_real(direzi::TextBox* box, const rezi::NormalizedParamInterface* param, double real, long len) {
  if (box == nullptr || param == nullptr) return;
  std::vector<char> txt(std::size_t(len), '\0');
  param->print_val(txt.data(), len, real);
  box->set_text(txt.data());
}

}  // namespace

// ---- Source --------------------------------------------------------------------------------

const int MPCSrcCtrlListener::_order_list[_order_list_size] = {-1, 0, 1, 2, 3, 4, 20, 5, 6, 7, 8,
                                                                9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

int MPCSrcMenuListener::do_act() {
  if (_listener_ptr != nullptr) _listener_ptr->select_src(rezi::MPCMidiSrcType::SrcType(_src));
  return 0;
}

// The menu can be built this early because its labels come from a static table; the preset menu
// has to wait for its parameter.
MPCSrcCtrlListener::MPCSrcCtrlListener() { build_menu(); }

void MPCSrcCtrlListener::build_menu() {
  _menu.clear();
  _menu.set_label("MIDI Source");
  _title.set_label("MIDI Source");
  _menu.push_back(_title);
  for (int k = 0; k < _order_list_size; ++k) {
    const int src = _order_list[k];
    Entry& e = _entry_arr[k];
    // Source -1 would index before the start of the name table, so it has a literal label.
    e._item.set_label(src < 0 ? "< None >" : rezi::MPCMidiSrcType::_long_name_0_arr[src]);
    // The entry keeps a pointer to this object, which must therefore stay at its address while the
    // menu is in use.
    e._listener.init(*this, rezi::MPCMidiSrcType::SrcType(src));
    e._item.set_listener(e._listener);
    if (src == rezi::MPCMidiSrcType::SrcType_PITCH_WHEEL) _menu.push_back(_separator);
    _menu.push_back(e._item);
  }
}

// Compares sources, not positions: source 20 checks entry 6, since that is its place in the order
// list. A source that is not in the list leaves no entry checked.
void MPCSrcCtrlListener::refresh_menu(int src) {
  for (int k = 0; k < _order_list_size; ++k) _entry_arr[k]._item.set_check(_order_list[k] == src);
}

void MPCSrcCtrlListener::update_text(int src) {
  rezi::MCParamMgr* slot = use_param_mgr();
  auto* box = slot != nullptr ? dynamic_cast<direzi::TextBox*>(slot->use_disp_ctrl()) : nullptr;
  if (box == nullptr) return;
  box->set_text(rezi::MPCMidiSrcType::is_valid(src) ? rezi::MPCMidiSrcType::_long_name_0_arr[src] : "Not connected");
}

void MPCSrcCtrlListener::select_src(rezi::MPCMidiSrcType::SrcType src) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param == nullptr || get_cmd() == nullptr) return;
  // Only the parameter and the text change here; the check marks wait for the value to come back
  // through change_num_val().
  get_cmd()->set_param(get_param_index(), param->normalize_val(double(src)));
  update_text(src);
}

void MPCSrcCtrlListener::open_menu() { popup_menu(use_ci(), _menu); }

void MPCSrcCtrlListener::send_custom_event(long type, void*) {
  if (type == 0) open_menu();
}

double MPCSrcCtrlListener::change_num_val(double val, int) {
  const int src = round_real(use_param(), val);
  refresh_menu(src);
  update_text(src);
  if (rezi::MCParamMgr* slot = use_param_mgr()) slot->check_param_highlight();
  return val;
}

// ---- Sensitivity and curve -----------------------------------------------------------------

void MPCSensCtrlListener::update_text(double val) {
  rezi::MCParamMgr* slot = use_param_mgr();
  const rezi::NormalizedParamInterface* param = use_param();
  if (slot == nullptr || param == nullptr) return;
  // The knob's value is normalised, while print_real() takes the real one.
  print_real(dynamic_cast<direzi::TextBox*>(slot->use_disp_ctrl()), param, param->denormalize_val(float(val)),
             TEXT_LEN);
}

double MPCSensCtrlListener::change_num_val(double val, int priority) {
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  // The display follows the incoming value, while the caller gets the base class's result.
  update_text(val);
  return ret;
}

void MPCCurveCtrlListener::update_pic_array(int curve) {
  rezi::MCParamMgr* slot = use_param_mgr();
  auto* layer = slot != nullptr ? dynamic_cast<direzi::PicLayer*>(slot->use_disp_ctrl()) : nullptr;
  if (layer == nullptr) return;
  // Exactly one picture is opaque when the curve is in range: curve 2 gives picture 2 alpha 1 and
  // the others 0. With -1, the result without a parameter, all are hidden. The refresh comes once,
  // after the whole loop.
  for (int k = 0; k < layer->get_nbr_pic(); ++k) layer->set_alpha(k, k == curve ? 1.0f : 0.0f);
  layer->refresh_display();
}

double MPCCurveCtrlListener::change_num_val(double val, int priority) {
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  update_pic_array(round_real(use_param(), val));
  return ret;
}

// ---- Preset --------------------------------------------------------------------------------

int MPCPresetMenuListener::do_act() {
  if (_listener_ptr != nullptr) _listener_ptr->select_preset(_preset);
  return 0;
}

MPCPresetCtrlListener::MPCPresetCtrlListener(const rezi::MPCPresetConf& conf)
    : _entry_arr(std::size_t(conf.get_nbr_presets() + 1)), _nbr_presets(conf.get_nbr_presets()) {}

void MPCPresetCtrlListener::build_menu() {
  _menu.clear();
  _menu.set_label("MIDI Preset");
  _title.set_label("MIDI Preset");
  _menu.push_back(_title);
  const rezi::NormalizedParamInterface* param = use_param();
  // Entry k stands for preset k - 1, so entry 0 is -1, "Custom", and entry 3 is preset 2. This is
  // why the array holds one entry more than there are presets.
  for (int k = 0; k <= _nbr_presets; ++k) {
    Entry& e = _entry_arr[std::size_t(k)];
    if (k == 0) {
      e._item.set_label("Custom");
    } else if (param != nullptr) {
      char txt[32] = "";
      // The number goes through the normalised form and back, the same path a selected preset
      // takes to its text, so label and display are printed from the same value.
      param->print_val(txt, sizeof(txt), param->denormalize_val(param->normalize_val(double(k - 1))));
      e._item.set_label(txt);
    }
    e._listener.init(*this, k - 1);
    e._item.set_listener(e._listener);
    _menu.push_back(e._item);
  }
}

void MPCPresetCtrlListener::refresh_menu(int preset) {
  // The same shift by one applies: preset 2 checks entry 3, and -1 checks "Custom".
  for (int k = 0; k <= _nbr_presets; ++k) _entry_arr[std::size_t(k)]._item.set_check(k - 1 == preset);
}

void MPCPresetCtrlListener::update_text(double val) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param != nullptr) print_real(_display_ptr, param, param->denormalize_val(float(val)), TEXT_LEN);
}

void MPCPresetCtrlListener::select_preset(int preset) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param == nullptr || get_cmd() == nullptr) return;
  // The same normalised float goes to the parameter and to the text, which turns it back into a
  // real value for printing.
  const float x = param->normalize_val(double(preset));
  get_cmd()->set_param(get_param_index(), x);
  update_text(x);
}

void MPCPresetCtrlListener::open_menu() { popup_menu(use_ci(), _menu); }

void MPCPresetCtrlListener::send_custom_event(long type, void*) {
  if (type == 0) open_menu();
}

double MPCPresetCtrlListener::change_num_val(double val, int priority) {
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  // The menu needs the whole preset number, so the value is rounded first; the text does its own
  // conversion from the normalised value.
  refresh_menu(round_real(use_param(), val));
  update_text(val);
  return ret;
}
